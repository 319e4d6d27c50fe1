// The command line: exit code 0 with nothing on stderr but warnings, or 1 with one line per
// problem.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/builder_fixture.h"

namespace kvelan::tools {
namespace {

using testing::ReadText;
using testing::SourceFolder;
namespace fs = std::filesystem;

struct Outcome {
  int exitCode;
  std::string errors;
};

class CommandLine : public SourceFolder {
 protected:
  Outcome KvelanBuild(const std::string& arguments) const {
    const std::string command = std::string(KVELAN_BINARY_DIR) + "/kvelan-build " + arguments +
                                " 2>" + (root / "stderr").string() + "; echo $? >" +
                                (root / "status").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    return {std::atoi(ReadText(root / "status").c_str()), ReadText(root / "stderr")};
  }
};

TEST_F(CommandLine, BuildsAndExtracts) {
  const Outcome build = KvelanBuild(source.string() + " " + out.string());
  EXPECT_EQ(build.exitCode, 0);
  EXPECT_EQ(build.errors, "");
  EXPECT_TRUE(fs::exists(out / "KVELAN.RES"));
  const Outcome extract =
      KvelanBuild("--extract " + out.string() + " " + (root / "again").string());
  EXPECT_EQ(extract.exitCode, 0);
  EXPECT_TRUE(fs::exists(root / "again" / "species/7/icon.png"));
}

TEST_F(CommandLine, WarningsGoToStandardErrorAndTheBuildGoesOn) {
  Write("articles.csv", "number,title\n1,Охрана редких видов растений области\n");
  const Outcome run = KvelanBuild(source.string() + " " + out.string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors,
            "articles.csv:2: warning: title has 36 characters; its button on the main screen "
            "shows 30, and the rest runs over its edges\n");
  EXPECT_TRUE(fs::exists(out / "KVELAN.ADX"));
}

TEST_F(CommandLine, FailsWithOneLinePerProblem) {
  Remove("species/7/icon.png");
  Write("articles.csv", "number,title\n1,\"Title\n");
  const Outcome run = KvelanBuild(source.string() + " " + out.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors,
            "species/7/icon.png: the file is missing\n"
            "articles.csv:2: a quoted field is not closed\n");
}

TEST_F(CommandLine, RejectsWrongArgumentsAndHelpsOnAsking) {
  for (const std::string& arguments :
       {"--extract " + source.string(), std::string("--nothing a b"), std::string()}) {
    const Outcome run = KvelanBuild(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_TRUE(run.errors.starts_with("usage: kvelan-build")) << run.errors;
  }
  const std::string help = (root / "help").string();
  const Outcome asked = KvelanBuild("--help >" + help);
  EXPECT_EQ(asked.exitCode, 0);
  EXPECT_EQ(asked.errors, "");
  const std::string text = ReadText(help);
  EXPECT_TRUE(text.starts_with("usage: kvelan-build SOURCE_DIR OUT_DIR\n")) << text;
  EXPECT_NE(text.find("--extract DATA_DIR SOURCE_DIR"), std::string::npos) << text;
}

}  // namespace
}  // namespace kvelan::tools
