#version 330 core
// Camouflage: the creature's silhouette filled with two drifting copies of the
// blotch mask, in the given colour; a faint rim keeps its outline readable.
in vec2 vTextureCoord;
out vec4 fragColor;

uniform sampler2D uSampler;
uniform sampler2D masque;
uniform vec2 decalageMasque1;
uniform vec2 decalageMasque2;
uniform vec2 echelleMasque1;
uniform vec2 echelleMasque2;
uniform vec4 couleur;
uniform vec2 dimensions;

void main() {
    vec4 colour = texture(uSampler, vTextureCoord);
    if (colour.a <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    float a = texture(masque, vTextureCoord * echelleMasque1 + decalageMasque1).r;
    float b = texture(masque, vTextureCoord * echelleMasque2 + decalageMasque2).r;
    float blotch = clamp(a * 0.6 + b * 0.6, 0.0, 1.0);
    vec3 straight = colour.rgb / colour.a;
    float grey = dot(straight, vec3(0.299, 0.587, 0.114));
    // Mostly the camouflage pattern, a little of the creature's own shading.
    vec3 tinted = couleur.rgb * mix(blotch, grey, 0.25) * 1.4;
    float alpha = colour.a * couleur.a * mix(0.55, 0.9, blotch);
    fragColor = vec4(clamp(tinted, 0.0, 1.0) * alpha, alpha);
}
