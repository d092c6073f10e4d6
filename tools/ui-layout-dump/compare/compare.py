#!/usr/bin/env python3
"""Lays out layout-dump cases in headless Chromium and in ui-layout-dump, and
prints where they differ. Usage: compare.py UI_LAYOUT_DUMP CASE.json... [--tolerance PX]
Needs Debian's chromium package (/usr/bin/chromium); optional test tooling."""
import argparse
import html
import json
import os
import re
import subprocess
import sys
import tempfile

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
* {{ margin: 0; padding: 0; border: 0 solid; box-sizing: content-box; }}
html, body {{ font-size: {font}px; font-family: sans-serif; }}
body {{ display: flex; flex-direction: column; position: relative; overflow: hidden; width: 100vw; height: 100vh; }}
div {{ display: flex; flex-direction: column; }}
::-webkit-scrollbar {{ width: {bar}px; height: {bar}px; }}
</style></head><body>
<script>
const layoutCase = {layoutCase};
function make(n) {{
  const el = document.createElement('div');
  if (n.id) el.id = n.id;
  for (const [k, v] of Object.entries(n.style || {{}})) el.style.setProperty(k, v);
  if (n.text) el.textContent = n.text;
  for (const c of n.children || []) el.appendChild(make(c));
  return el;
}}
document.body.appendChild(make(layoutCase.root));
const r2 = v => Math.round(v * 100) / 100;
const boxes = {{}}, scroll = {{}}, hits = [];
for (const el of document.querySelectorAll('div[id]')) {{
  const b = el.getBoundingClientRect();
  boxes[el.id] = {{x: r2(b.x), y: r2(b.y), width: r2(b.width), height: r2(b.height)}};
  const cs = getComputedStyle(el);
  if (cs.overflowX !== 'visible' || cs.overflowY !== 'visible')
    scroll[el.id] = {{scrollWidth: el.scrollWidth, scrollHeight: el.scrollHeight, clientWidth: el.clientWidth, clientHeight: el.clientHeight}};
}}
for (const [x, y] of layoutCase.probes || [])
  hits.push({{at: [x, y], ids: document.elementsFromPoint(x, y).filter(e => e.id && e.tagName === 'DIV').map(e => e.id)}});
const out = parent.document.createElement('pre');
out.id = 'layout-result';
out.textContent = JSON.stringify({{boxes, scroll, hits}});
parent.document.body.appendChild(out);
</script></body></html>"""

# The case runs in a frame of exactly the viewport's size, so that vw and vh
# and the body match whatever room the browser window leaves.
OUTER = """<!DOCTYPE html><html><head><meta charset="utf-8"><style>* {{ margin: 0; border: 0; }}</style></head>
<body><iframe width="{w}" height="{h}" srcdoc="{inner}"></iframe></body></html>"""


def chromium_layout(case):
    vp = case.get("viewport", {})
    w, h = int(vp.get("width", 1280)), int(vp.get("height", 720))
    page = PAGE.format(font=case.get("rootFontSize", 20), bar=case.get("scrollbarWidth", 0),
                       layoutCase=json.dumps(case).replace("</", "<\\/"))
    outer = OUTER.format(w=w, h=h, inner=html.escape(page, quote=True))
    with tempfile.NamedTemporaryFile("w", suffix=".html", delete=False) as f:
        f.write(outer)
        path = f.name
    try:
        dom = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars=false",
                              f"--window-size={w + 200},{h + 400}", "--allow-file-access-from-files", "--dump-dom", "file://" + path],
                             capture_output=True, text=True, timeout=120).stdout
    finally:
        os.unlink(path)
    m = re.search(r'<pre id="layout-result">(.*?)</pre>', dom, re.S)
    if not m:
        raise RuntimeError("chromium gave no result")
    return json.loads(html.unescape(m.group(1)))


def compare(ours, theirs, tolerance):
    problems = []
    for id_, b in theirs["boxes"].items():
        o = ours["boxes"].get(id_)
        if o is None:
            problems.append(f"{id_}: missing")
            continue
        for k in ("x", "y", "width", "height"):
            if abs(o[k] - b[k]) > tolerance:
                problems.append(f"{id_}.{k}: ours {o[k]} chromium {b[k]}")
    for id_, s in theirs["scroll"].items():
        o = ours["scroll"].get(id_, {})
        for k, v in s.items():
            if abs(o.get(k, -1) - v) > max(tolerance, 1):
                problems.append(f"{id_}.{k}: ours {o.get(k)} chromium {v}")
    for o, t in zip(ours["hits"], theirs["hits"]):
        if o["ids"] != t["ids"]:
            problems.append(f"hits at {t['at']}: ours {o['ids']} chromium {t['ids']}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dump")
    parser.add_argument("cases", nargs="+")
    parser.add_argument("--tolerance", type=float, default=0.5)
    args = parser.parse_args()
    failed = 0
    for path in args.cases:
        with open(path) as f:
            case = json.load(f)
        ours = json.loads(subprocess.run([args.dump, path], capture_output=True, text=True, check=True).stdout)
        problems = compare(ours, chromium_layout(case), args.tolerance)
        print(f"{path}: {'ok' if not problems else str(len(problems)) + ' differences'}")
        for p in problems:
            print("   ", p)
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
