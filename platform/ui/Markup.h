#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace platform::ui {

class Node;

// The small markup subset of formatted texts, turned into overlay nodes:
//   <br>                          a "br" node (line break)
//   <font color="...">...</font>  a "font" node whose text colour is set
//   <span style="opacity:..;font-size:..">...</span>  a "span" node with those two properties
// Plain text becomes "span" leaves; &lt; &gt; &amp; &quot; &#39; &nbsp; are decoded.
// Every other tag, attribute or property is shown as text or dropped, never
// interpreted, so received texts cannot style or script anything else. A stray
// closing tag is ignored and open tags close at the end, as pages do.
class Markup {
public:
    static std::vector<std::shared_ptr<Node>> parse(std::string_view markup);
};

}  // namespace platform::ui
