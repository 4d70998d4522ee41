#version 450 core
// A ring overlay placed like the reticle from the Ring mesh's angle (uv.x) and inner/outer flag
// (uv.y): centred on the object's +z axis at "_Distance", with the diameters "_InnerRing" and
// "_OuterRing" in metres. Each vertex keeps its own colour.
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform float _InnerRing;
uniform float _OuterRing;
uniform float _Distance;

out vec4 v_color;

void main() {
    float radius = 0.5 * mix(_InnerRing, _OuterRing, a_uv.y);
    vec3 position = vec3(cos(a_uv.x) * radius, sin(a_uv.x) * radius, _Distance);
    v_color = a_color;
    gl_Position = u_viewProjection * u_model * vec4(position, 1.0);
}
