#version 330 core
// See-through hole: where the mask is opaque (the hole around the local
// player), the decor fades away to the degree `progression`.
in vec2 vTextureCoord;
out vec4 fragColor;

uniform sampler2D uSampler;
uniform sampler2D masque;
uniform vec2 decalageMasque;
uniform vec2 echelleMasque;
uniform float progression;
uniform vec2 dimensions;

const float MIN_ALPHA = 0.25;  // the decor stays faintly visible inside the hole

void main() {
    vec4 colour = texture(uSampler, vTextureCoord);
    vec2 m = vTextureCoord * echelleMasque + decalageMasque;
    // The mask is clamped: outside it nothing is cut.
    float inside = (m.x < 0.0 || m.y < 0.0 || m.x > 1.0 || m.y > 1.0) ? 0.0 : texture(masque, m).a;
    float keep = 1.0 - inside * clamp(progression, 0.0, 1.0) * (1.0 - MIN_ALPHA);
    fragColor = colour * keep;
}
