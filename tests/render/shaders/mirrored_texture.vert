#version 450 core
// A triangle covering the viewport, moved by a matrix; uv 0..1 across the viewport.
uniform mat4 transform;
out vec2 uv;

void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = corner;
    gl_Position = transform * vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
