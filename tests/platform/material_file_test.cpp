/*
 * Loads small material files to check that a plain shader name is accepted and that a path or an
 * empty name is refused with a message quoting the file and the name.
 */
#include "platform/MaterialFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/render/Material.h"
#include "tests/ScratchFolder.h"

TEST(MaterialFile, AShaderIsAPlainNameInTheShadersFolder) {
    ScratchFolder folder("material-file");
    const struct {
        const char* name;
        const char* shader;
        bool loads;
    } cases[] = {
        {"a shader of the folder", "unlit_texture", true},
        {"a climb out of the folder", "../../../etc/passwd", false},
        {"a path into a subfolder", "sub/lit", false},
        {"the parent folder", "..", false},
        {"no name", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path() / "Case.material";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. Each case overwrites it.
        std::ofstream(file) << R"({ "shader": ")" << c.shader << R"(" })";
        if (c.loads) {
            EXPECT_EQ(platform::loadMaterialFile(file)->shader(), c.shader);
            continue;
        }
        try {
            platform::loadMaterialFile(file);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      file.string() + ": \"shader\": \"" + c.shader + "\" is not a name in the shaders folder");
        }
    }
}
