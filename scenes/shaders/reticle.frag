#version 450 core
// The reticle in one colour; alpha blended.
uniform vec4 _Color;
out vec4 fragColor;

void main() { fragColor = _Color; }
