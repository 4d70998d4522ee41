#include <string>

#include <gtest/gtest.h>

#include "analysis/StudyCompleteness.h"

// A problem's labels and folder come from folder names and visit.json: they are shown escaped and bounded, so a
// name cannot act on the terminal or flood it; the reason, the program's own text, is shown as it is.
TEST(StudyCompleteness, AProblemShowsItsOutsideNamesEscapedAndBounded) {
    analysis::StudyVisitProblem problem;
    problem.participant = "P\x1b]0;owned\x07";
    problem.session = "s\n1";
    problem.condition = std::string(300, 'c');
    problem.folder = "study/P\x1b]0;owned\x07";
    problem.state = analysis::VisitState::Killed;
    problem.why = "the visit was killed";
    const std::string text = analysis::problemText(problem);
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_NE(text.find("P\\x1B]0;owned\\x07 (session s\\x0A1, condition ccc"), std::string::npos) << text;
    EXPECT_NE(text.find("\u2026 (300 bytes)"), std::string::npos) << text;
    EXPECT_NE(text.find(": the visit was killed (study/P\\x1B]0;owned\\x07)"), std::string::npos) << text;
}
