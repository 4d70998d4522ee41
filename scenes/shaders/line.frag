#version 450 core
// A line's ribbon: the main texture, scrolled by its "_MainTex" offset, x colour; alpha blended.
uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = texture(_MainTex, v_uv) * _Color * v_color; }
