#version 450 core
// The overlay's vertex colours x colour; alpha blended.
uniform vec4 _Color;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = v_color * _Color; }
