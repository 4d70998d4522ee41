#version 450 core
out vec4 color;
void main() { color = undeclaredColour; }
