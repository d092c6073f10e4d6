#version 330 core
// World light. The light texture is mid-grey where no light falls, so twice
// its colour is the local light factor; the world light colour tints all of
// it. A soft vignette darkens the screen border between the two radii.
in vec2 vTextureCoord;
out vec4 fragColor;

uniform sampler2D uSampler;
uniform sampler2D texture;  // hides the texture() built-in: sample with textureLod
uniform vec3 lumiereMonde;
uniform bool vignette;
uniform float rayonVignette;
uniform float rayonVignette2;
uniform float alphaVignette;
uniform vec2 dimensions;

void main() {
    vec4 colour = textureLod(uSampler, vTextureCoord, 0.0);
    vec3 local = textureLod(texture, vTextureCoord, 0.0).rgb * 2.0;
    vec3 lit = colour.rgb * lumiereMonde * local;
    if (vignette) {
        // Distance from the centre, 1 at the middle of each edge, whatever the aspect.
        vec2 p = (vTextureCoord - 0.5) * 2.0;
        float d = length(p) * 0.70710678;
        float shade = smoothstep(rayonVignette2, rayonVignette, d) * alphaVignette;
        lit *= 1.0 - shade;
    }
    // Premultiplied output: colour never brighter than its coverage.
    fragColor = vec4(min(lit, vec3(colour.a)), colour.a);
}
