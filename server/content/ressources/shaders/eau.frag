#version 330 core
// Water surface. Each screen point is projected back onto the ground plane
// through the tilted camera, so the foam and the ripples stay fixed to the
// world as the camera moves and shrink with distance. Two distortion layers
// scroll at the world's speeds and bend the foam; the ground light lights it.
in vec2 vTextureCoord;
out vec4 fragColor;

uniform sampler2D uSampler;
uniform sampler2D textureLumiere;
uniform sampler2D textureDistorsion;
uniform sampler2D textureEcume;
uniform vec4 couleurEau;
uniform vec4 vitesseEau;
uniform vec2 decalage;
uniform float temps;
uniform float rapportEloignementFocale;
uniform vec2 rapportRenduFocale;
uniform vec2 rapportsFocaleTexture;
uniform float invSinAngleCamera;
uniform float cotanAngleCamera;
uniform float rapportFocaleLargeurTexture;
uniform vec2 dimensions;

const float SPEED_SCALE = 1.0 / 512.0;  // speeds are in world units a second over a 512 texel tile

// The ground point under a screen point, in foam tiles.
vec2 groundPoint(vec2 screen) {
    vec2 s = (screen - 0.5) * rapportRenduFocale;  // screen offset over the focal distance
    float f = (1.0 + rapportEloignementFocale) / max(1.0 - s.y * cotanAngleCamera, 0.05);
    return decalage + vec2(s.x * f, s.y * f * invSinAngleCamera) * rapportsFocaleTexture;
}

void main() {
    vec4 under = texture(uSampler, vTextureCoord);
    if (under.a <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    vec2 ground = groundPoint(vTextureCoord);
    vec2 drift1 = vitesseEau.xy * temps * SPEED_SCALE;
    vec2 drift2 = vitesseEau.zw * temps * SPEED_SCALE;
    vec2 ripple = texture(textureDistorsion, ground * 0.7 + drift1).rg - 0.5;
    ripple += texture(textureDistorsion, ground * 1.3 + drift2).rg - 0.5;
    float foam = texture(textureEcume, ground + ripple * 0.08 + (drift1 + drift2) * 0.5).a;
    vec2 bent = vTextureCoord + ripple * 0.01 / max(rapportFocaleLargeurTexture, 0.001);
    vec3 bed = texture(uSampler, clamp(bent, 0.0, 1.0)).rgb / max(under.a, 0.001);
    vec3 water = mix(bed, couleurEau.rgb, 0.65 * couleurEau.a);
    water += (ripple.x + ripple.y) * 0.06;
    water = mix(water, vec3(1.0), foam * 0.55);
    vec3 light = texture(textureLumiere, vTextureCoord).rgb * 2.0;
    fragColor = vec4(clamp(water * light, 0.0, 1.0) * under.a, under.a);
}
