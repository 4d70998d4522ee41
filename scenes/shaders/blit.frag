#version 450 core
// Copies "_MainTex", multiplied by "_Color" (white when the material has none).
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
out vec4 fragColor;

void main() { fragColor = texture(_MainTex, v_uv) * _Color; }
