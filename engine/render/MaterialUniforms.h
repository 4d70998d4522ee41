#pragma once
// The material properties a program reads: its active uniforms whose names start with '_'
// ("_Color", "_MainTex", "_MainTex_ST", "_InnerDiameter"...). Binding a material sets every one of
// them, from the material or from the property's default, so nothing of the previous material
// drawn with the same program stays behind.
//
// A "NAME_ST" vec4 is the texture NAME's scale (xy) and offset (zw). A vec4 the material lacks
// reads as white when its name ends in "Color", as zero otherwise.

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace engine::render {

class Material;
class ShaderProgram;

class MaterialUniforms {
public:
    explicit MaterialUniforms(GLuint program);

    // Sets the program's properties from the material; textures it lacks are bound as `white`, and a
    // non-zero mainTexture stands in for the material's "_MainTex".
    void bind(ShaderProgram& program, const Material& material, GLuint white, GLuint mainTexture = 0) const;

private:
    struct Uniform {
        std::string name;
        GLenum type;
    };
    std::vector<Uniform> uniforms_;
};

}  // namespace engine::render
