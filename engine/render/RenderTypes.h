#pragma once
// Registers the render module's components with their designer fields, so scene files can use them:
//   MeshRenderer  mesh, model, shader, color, mainTexture, mainTextureOffset, mainTextureScale
//   Camera        fieldOfView, nearClipPlane, farClipPlane, depth, clearFlags ("SolidColor", "Depth",
//                 "Nothing"), backgroundColor, rect, orthographic, orthographicSize
//   ScenePicture  width, height, display
//   Light         lightType ("Directional", "Point"), color, intensity, range
//   LineRenderer  positions, useWorldSpace, width, shader, color, mainTexture, mainTextureOffset,
//                 mainTextureScale

namespace engine {
class TypeRegistry;
}

namespace engine::render {

void registerRenderTypes(TypeRegistry& types);

}  // namespace engine::render
