#version 450 core
// Colour x main texture x vertex colour, lit by the ambient light, one directional light and up to
// eight point lights that fade to nothing at their range.
const int kMaxPointLights = 8;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_ambient;
uniform vec3 u_lightDirection;  // the way the light travels
uniform vec3 u_lightColor;      // colour x intensity; black for none
uniform int u_pointLightCount;
uniform vec3 u_pointLightPosition[kMaxPointLights];
uniform vec3 u_pointLightColor[kMaxPointLights];
uniform float u_pointLightRange[kMaxPointLights];

in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() {
    vec4 albedo = _Color * texture(_MainTex, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
    for (int i = 0; i < u_pointLightCount; ++i) {
        vec3 toLight = u_pointLightPosition[i] - v_worldPosition;
        float distance = length(toLight);
        float fade = clamp(1.0 - distance / max(u_pointLightRange[i], 1e-4), 0.0, 1.0);
        light += u_pointLightColor[i] * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * fade * fade;
    }
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
