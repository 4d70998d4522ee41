#version 450 core
// One flat colour x vertex colour, untouched by light.
uniform vec4 _Color;

in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = _Color * v_color; }
