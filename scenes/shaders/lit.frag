#version 450 core
// Colour x main texture x vertex colour, lit by a sky-and-ground ambient light, one directional light
// and up to eight point lights that fade to nothing at their range. Colours and textures hold sRGB
// values: the light is summed in linear values and the sum encoded to sRGB again on output, so that
// light falls off across a surface as it does in a photograph rather than in the numbers' steps.
const int kMaxPointLights = 8;
const float kGroundShare = 0.45;  // of the ambient light, what reaches a face turned to the floor

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_ambient;         // linear; from above, less from below
uniform vec3 u_lightDirection;  // the way the light travels
uniform vec3 u_lightColor;      // linear colour x intensity; black for none
uniform int u_pointLightCount;
uniform vec3 u_pointLightPosition[kMaxPointLights];
uniform vec3 u_pointLightColor[kMaxPointLights];
uniform float u_pointLightRange[kMaxPointLights];

in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

vec3 linearFromSrgb(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

vec3 srgbFromLinear(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
    vec4 albedo = _Color * texture(_MainTex, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient * mix(kGroundShare, 1.0, 0.5 + 0.5 * n.y);
    light += u_lightColor * max(dot(n, -u_lightDirection), 0.0);
    for (int i = 0; i < u_pointLightCount; ++i) {
        vec3 toLight = u_pointLightPosition[i] - v_worldPosition;
        float distance = length(toLight);
        float fade = clamp(1.0 - distance / max(u_pointLightRange[i], 1e-4), 0.0, 1.0);
        light += u_pointLightColor[i] * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * fade * fade;
    }
    fragColor = vec4(srgbFromLinear(linearFromSrgb(albedo.rgb) * light), albedo.a);
}
