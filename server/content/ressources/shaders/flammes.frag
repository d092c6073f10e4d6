#version 330 core
// Flames rising over the filtered element: layered value noise scrolled
// upwards, hotter (whiter) at the bottom, fading out towards the top.
in vec2 vTextureCoord;
out vec4 fragColor;

uniform sampler2D uSampler;
uniform float iTime;
uniform vec2 dimensions;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 5; ++i) {
        sum += amplitude * noise(p);
        p = p * 2.02 + vec2(17.0, 3.0);
        amplitude *= 0.5;
    }
    return sum;
}

void main() {
    vec4 under = texture(uSampler, vTextureCoord);
    // iTime arrives slowed down ten times; flames want a few units a second.
    float t = iTime * 10.0;
    float aspect = dimensions.y > 0.0 ? dimensions.x / dimensions.y : 1.0;
    vec2 p = vec2(vTextureCoord.x * aspect * 4.0, vTextureCoord.y * 4.0);
    float height = 1.0 - vTextureCoord.y;  // 0 at the bottom, 1 at the top
    float n = fbm(p + vec2(0.0, t * 1.6));
    float flame = smoothstep(0.0, 0.9, n * 1.6 - height * 1.1);
    vec3 fire = mix(vec3(0.9, 0.15, 0.0), vec3(1.0, 0.75, 0.1), smoothstep(0.2, 0.7, flame));
    fire = mix(fire, vec3(1.0, 0.97, 0.8), smoothstep(0.75, 1.0, flame));
    float alpha = flame * 0.85;
    // Fire over what is below, premultiplied.
    fragColor = vec4(fire * alpha, alpha) + under * (1.0 - alpha);
}
