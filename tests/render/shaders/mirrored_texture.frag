#version 450 core
uniform sampler2D picture;
uniform vec4 tint;
in vec2 uv;
out vec4 color;

void main() { color = texture(picture, uv) * tint; }
