// Fails a test that made an OpenGL context without the label gl, so that `ctest -LE gl` keeps to the
// tests that need no graphics. ctest runs each test in a process of its own and tells it in AISLE_TEST_GL
// whether it is labelled gl; a context was made when the process has loaded an OpenGL driver's entry
// library (EGL for the headless context, GLX for a window). Run outside ctest, nothing is checked.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool openGlLoaded() {
    for (const char* library : {"libEGL.so.1", "libGLX.so.0", "libGL.so.1"}) {
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(handle);
            return true;
        }
    }
    return false;
}

std::string testsRun() {
    std::string names;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.should_run()) names += (names.empty() ? "" : " ") + std::string(suite.name()) + "." + test.name();
        }
    }
    return names;
}

class OpenGlLabelCheck final : public ::testing::Environment {
public:
    void TearDown() override {
        const char* labelled = std::getenv("AISLE_TEST_GL");
        if (labelled != nullptr && std::string_view(labelled) == "0" && openGlLoaded()) {
            ADD_FAILURE() << testsRun() << " made an OpenGL context but is not labelled gl: derive its fixture from "
                          << "HeadlessContextTest (tests/render/HeadlessContext.h) or name its suite in GL_SUITES "
                          << "of its folder's CMakeLists.txt (tests/CMakeLists.txt says how)";
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kOpenGlLabelCheck =
    ::testing::AddGlobalTestEnvironment(new OpenGlLabelCheck);

}  // namespace
