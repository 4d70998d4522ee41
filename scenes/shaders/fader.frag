#version 450 core
// "_Color" as it is, alpha included, over the whole viewport.
uniform vec4 _Color;
out vec4 fragColor;

void main() { fragColor = _Color; }
