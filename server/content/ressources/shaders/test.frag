#version 330 core
// A check program: the input with its colours inverted, coverage kept.
in vec2 vTextureCoord;
out vec4 fragColor;

uniform sampler2D uSampler;
uniform vec2 dimensions;

void main() {
    vec4 c = texture(uSampler, vTextureCoord);
    fragColor = vec4(c.a - c.rgb, c.a);
}
