#version 450 core
// Glyphs from a font atlas whose alpha is the coverage, in the label's colour; alpha blended.
uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = vec4(_Color.rgb, _Color.a * texture(_MainTex, v_uv).a) * v_color; }
