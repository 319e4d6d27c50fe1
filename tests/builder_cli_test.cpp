// The command line: exit code 0 with nothing on stderr but warnings, or 1 with one line per
// problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/builder_fixture.h"
#include "tests/picture_fixture.h"

namespace kvelan::tools {
namespace {

using testing::ReadText;
using testing::SourceFolder;
namespace fs = std::filesystem;

struct Outcome {
  int exitCode;
  std::string errors, output;
};

class CommandLine : public SourceFolder {
 protected:
  Outcome KvelanBuild(const std::string& arguments) const {
    // The shell writes the program's exit code to a file, so std::system returns 0 unless the
    // shell itself fails, and its result need not be decoded. The arguments go in unquoted and are
    // split at spaces.
    const std::string command = std::string(KVELAN_BINARY_DIR) + "/kvelan-build " + arguments +
                                " >" + (root / "stdout").string() + " 2>" +
                                (root / "stderr").string() + "; echo $? >" +
                                (root / "status").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The next run overwrites the three files, so their texts are read into the Outcome at once.
    return {std::atoi(ReadText(root / "status").c_str()), ReadText(root / "stderr"),
            ReadText(root / "stdout")};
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

// The logo as a photograph: a 300 x 200 JPEG.
void UseJpegLogo(const SourceFolder& folder) {
  // The PNG goes first, so that the folder holds one logo and not two of different types.
  folder.Remove("resources/logo.png");
  folder.Write("resources/logo.jpg",
               testing::Text(testing::Jpeg(testing::Ramp(300, 200, {0, 90, 0}, {250, 240, 80}))));
}

TEST_F(CommandLine, TheBuildTellsOfEachPictureItConverts) {
  UseJpegLogo(*this);
  const Outcome run = KvelanBuild(source.string() + " " + out.string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  // The width limits the scale: 200 rows times 200 / 300 gives 133, and the other 47 of the 180
  // rows are white. The note goes to stdout, so stderr stays empty.
  EXPECT_EQ(run.output,
            "resources/logo.jpg: JPEG 300 x 200 converted to 200 x 180 in the 16 colours (the "
            "picture 200 x 133 on white)\n");
}

TEST_F(CommandLine, PreviewWritesTheConvertedPictures) {
  UseJpegLogo(*this);
  const Outcome run = KvelanBuild("--preview " + source.string() + " " + out.string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(run.output.starts_with("resources/logo.jpg: JPEG 300 x 200")) << run.output;
  // The converted logo is a PNG under its source name in the output folder, and no KVELAN.RES is
  // made.
  EXPECT_TRUE(fs::exists(out / "resources/logo.png"));
  EXPECT_FALSE(fs::exists(out / "KVELAN.RES"));
}

// The fixture's find lies at pixel (10, 20); the world file puts the top-left pixel's centre at
// 37° E, 56° N with 0.01° pixels, so the label reads 55.8° N, 37.1° E.
TEST_F(CommandLine, WritesTheAtlasWithCoordinatesFromTheWorldFile) {
  ASSERT_EQ(KvelanBuild(source.string() + " " + out.string()).exitCode, 0);
  const fs::path atlas = root / "atlas", world = root / "map.pgw";
  // The six lines are the pixel width, two rotation terms, the pixel height, negative because rows
  // run south, then the longitude and latitude.
  std::ofstream(world) << "0.01\n0\n0\n-0.01\n37.0\n56.0\n";
  const Outcome plain = KvelanBuild("--atlas " + out.string() + " " + atlas.string());
  EXPECT_EQ(plain.exitCode, 0) << plain.errors;
  // The pages are the index, the map, two species and one article. The pictures are the map, the
  // logo, an icon and a picture for each species, and two of the article.
  EXPECT_EQ(plain.output,
            atlas.string() + ": 5 pages and 8 pictures of 2 species and 1 articles\n");
  EXPECT_EQ(ReadText(atlas / "species-1.html").find("с. ш."), std::string::npos);
  const Outcome placed =
      KvelanBuild("--atlas " + out.string() + " " + atlas.string() + " --world " + world.string());
  EXPECT_EQ(placed.exitCode, 0) << placed.errors;
  EXPECT_NE(ReadText(atlas / "species-1.html").find("55.80000° с. ш., 37.10000° в. д."),
            std::string::npos);
  // An unknown option, a missing world file, a table given as one and a misspelt option must each
  // be refused with a single line.
  for (const std::string& arguments :
       {" --prj " + world.string(), " --world " + (root / "none.pgw").string(),
        " --world " + source.string() + "/species.csv", std::string(" --wrld x")}) {
    const Outcome refused =
        KvelanBuild("--atlas " + out.string() + " " + atlas.string() + arguments);
    EXPECT_EQ(refused.exitCode, 1) << arguments;
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;
  }
  EXPECT_NE(ReadText(atlas / "species-1.html").find("55.80000°"), std::string::npos)
      << "a refused atlas leaves the earlier one";
}

// The import's options come in any order before its two paths; a wrong one is named.
TEST_F(CommandLine, ImportTakesItsOptions) {
  // Column (30.105 - 30.005) / 0.01 = 10 and row (60.995 - 60.795) / 0.01 = 20 give the 10,20
  // expected below.
  Write("resources/map.pgw", "0.01\n0\n0\n-0.01\n30.005\n60.995\n");
  const std::string table = (root / "t.txt").string(), folder = source.string();
  // Byte 0xFC is ü in Latin-1 and not valid in UTF-8. Code page 866 has no such letter, and the
  // collector is expected as Muller.
  std::ofstream(table, std::ios::binary)
      << "scientificName\tdecimalLatitude\tdecimalLongitude\trecordedBy\n"
         "Alba minor\t60.795\t30.105\tM\xFCller\n";
  const Outcome run =
      KvelanBuild("--import-dwc --encoding latin1 --replace " + table + " " + folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find("encoding of " + table + ": latin1 (as --encoding gives)\n"),
            std::string::npos)
      << run.output;
  // With --replace the imported row stands alone, without the find that the fixture's table held.
  EXPECT_EQ(ReadText(source / "localities.csv"),
            "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
            "7,10,20,,,,,,Muller,\n");
  EXPECT_TRUE(fs::exists(source / "localities.csv.bak"));
  // In the first case --encoding takes the table's path as its value; the others have an unknown
  // option, a single path and an unknown encoding.
  for (const std::string& arguments :
       {"--encoding " + table + " " + folder, "--merge " + table + " " + folder,
        "--replace --all-records " + table, "--encoding klingon " + table + " " + folder}) {
    const Outcome refused = KvelanBuild("--import-dwc " + arguments);
    EXPECT_EQ(refused.exitCode, 1) << arguments;
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1)
        << arguments << ": " << refused.errors;
  }
}

TEST_F(CommandLine, RejectsWrongArgumentsAndHelpsOnAsking) {
  // A missing path, an unknown option and no arguments at all give the usage on stderr with code
  // 1; asking for help gives it on stdout with code 0.
  for (const std::string& arguments :
       {"--extract " + source.string(), std::string("--nothing a b"), std::string()}) {
    const Outcome run = KvelanBuild(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_TRUE(run.errors.starts_with("usage: kvelan-build")) << run.errors;
  }
  const Outcome asked = KvelanBuild("--help");
  EXPECT_EQ(asked.exitCode, 0);
  EXPECT_EQ(asked.errors, "");
  const std::string& text = asked.output;
  EXPECT_TRUE(text.starts_with("usage: kvelan-build SOURCE_DIR OUT_DIR\n")) << text;
  EXPECT_NE(text.find("--extract DATA_DIR SOURCE_DIR"), std::string::npos) << text;
  EXPECT_NE(text.find("--export-dwc SOURCE_DIR ARCHIVE.zip"), std::string::npos) << text;
  EXPECT_NE(text.find("--preview SOURCE_DIR OUT_DIR"), std::string::npos) << text;
}

}  // namespace
}  // namespace kvelan::tools
