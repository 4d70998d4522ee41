#version 450 core
// The gaze reticle: a ring placed here from the Ring mesh, whose uv holds each vertex's angle (x, in
// radians) and 0 for the inner or 1 for the outer edge (y). The ring is centred on the object's +z
// axis at "_DistanceInMeters", with the diameters "_InnerDiameter" and "_OuterDiameter" in metres.
layout(location = 2) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform float _InnerDiameter;
uniform float _OuterDiameter;
uniform float _DistanceInMeters;

void main() {
    float radius = 0.5 * mix(_InnerDiameter, _OuterDiameter, a_uv.y);
    vec3 position = vec3(cos(a_uv.x) * radius, sin(a_uv.x) * radius, _DistanceInMeters);
    gl_Position = u_viewProjection * u_model * vec4(position, 1.0);
}
