// The platform test program started where no display can be opened: it must end on its own,
// report the failure and still delete the application it was given, without ever running it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(NoDisplayTest, RunningWithoutAWindowEndsCleanlyWithAFailureStatus) {
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + PLATFORM_TEST_APP + " 2>&1";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, program)) > 0;) output.append(buffer, n);
    const int status = pclose(program);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("[ error ]"), std::string::npos) << output;
    const size_t destroyed = output.find("app destroyed after 0 frames");
    const size_t returned = output.find("ofRunApp returned ");
    ASSERT_NE(destroyed, std::string::npos) << output;
    ASSERT_NE(returned, std::string::npos) << output;
    EXPECT_LT(destroyed, returned);
    EXPECT_EQ(output.find("ofRunApp returned 0"), std::string::npos)
        << "a program that never ran did not succeed: " << output;
}

}  // namespace
