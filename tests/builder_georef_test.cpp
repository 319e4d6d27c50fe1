// The region map's georeference: world files read and scaled with their picture, and points
// placed through PROJ. Expected coordinates were computed with PROJ's cs2cs and geod apart from
// the program.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/png.h"
#include "test_support.h"
#include "tests/builder_fixture.h"
#include "toolkit/georef/georef.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;

// 100 m pixels in UTM zone 37N; the centre of pixel (0, 0) at E 500050, N 6120950.
const WorldFile kUtmWorld{100, 0, 0, -100, 500050, 6120950};
// 0.01 degree pixels; the centre of pixel (0, 0) at 30.005 E, 60.995 N.
const WorldFile kDegreesWorld{0.01, 0, 0, -0.01, 30.005, 60.995};

TEST(WorldFileText, ReadsSixNumbersAndNamesTheLineOfAFault) {
  struct Case {
    const char* text;
    const char* error;  // "" when it reads
  } cases[] = {
      {"100\n0\n0\n-100\n500050\n6120950\n", ""},
      {"\xEF\xBB\xBF 1.5e2\r\n0\r\n0\r\n-150\r\n\r\n+5.5\r\n-7\r\n", ""},
      {"100\n0\n0\n-100\n500050\n", "map.pgw:6: a world file has six lines, this one 5"},
      {"100\n0\nzero\n-100\n500050\n6120950\n", "map.pgw:3: not a number: zero"},
      {"100\n0\n0\n-100\n500050\n6120950\n7\n", "map.pgw:7: a world file has six lines"},
      {"0\n0\n0\n-100\n500050\n6120950\n", "map.pgw:1: the pixel size is zero"},
      {"nan\n0\n0\n-100\n500050\n6120950\n", "map.pgw:1: not a number: nan"},
  };
  for (const Case& c : cases) {
    WorldFile world;
    std::string error;
    EXPECT_EQ(ParseWorldFile(c.text, "map.pgw", world, error), *c.error == '\0') << c.text;
    EXPECT_EQ(error, c.error);
  }
  WorldFile world;
  std::string error;
  ASSERT_TRUE(ParseWorldFile(WorldFileText(kUtmWorld), "map.pgw", world, error));
  EXPECT_EQ(world.centreY, kUtmWorld.centreY);
}

TEST(WorldFileScale, KeepsTheCornersOfThePictureOnTheSameGround) {
  // A world file gives the centre of the first pixel, so that centre moves when the pixels grow,
  // although the corner stays. Here the corner is at 500025 - 25 = 500000 and 6120975 + 25 =
  // 6121000; half a 100 m pixel in from it lies 500050, 6120950, as in kUtmWorld.
  const WorldFile big{50, 0, 0, -50, 500025, 6120975};  // 832 x 620 of 50 m over the same land
  const WorldFile scaled = ScaleWorldFile(big, 832, 620, 416, 310);
  EXPECT_DOUBLE_EQ(scaled.pixelWidth, 100);
  EXPECT_DOUBLE_EQ(scaled.pixelHeight, -100);
  EXPECT_DOUBLE_EQ(scaled.centreX, kUtmWorld.centreX);
  EXPECT_DOUBLE_EQ(scaled.centreY, kUtmWorld.centreY);
  // A rotated world file: the far corner stays where it was too.
  const WorldFile turned{3, 1, 2, -4, 1000, 2000};
  const WorldFile half = ScaleWorldFile(turned, 200, 100, 100, 50);
  // Whole numbers are pixel centres, so the far corner lies half a pixel past the last one: at 199
  // + 0.5 and 99 + 0.5 before halving, at 99 + 0.5 and 49 + 0.5 after it.
  const MapPoint before = MapPointOf(turned, 199.5, 99.5), after = MapPointOf(half, 99.5, 49.5);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  double col = 0, row = 0;
  ASSERT_TRUE(PixelPointOf(half, after, col, row));
  EXPECT_NEAR(col, 99.5, 1e-9);
  EXPECT_NEAR(row, 49.5, 1e-9);
}

struct Placed {
  double latitude, longitude;
  Georeference::Placing placing;
  int x, y;
};

void ExpectPlaced(Georeference& g, const Placed& p) {
  int x = -1, y = -1;
  EXPECT_EQ(g.PixelOf(p.latitude, p.longitude, "", x, y), p.placing)
      << p.latitude << " " << p.longitude;
  if (p.placing != Georeference::Placing::OnMap) return;
  EXPECT_EQ(x, p.x);
  EXPECT_EQ(y, p.y);
}

// The three forms name one system, so each must give the same results. The map's corner is at E
// 500000, N 6121000: a point at E 531984.13, N 6094905.74 lies 319.84 pixels right of it and
// 260.94 down, and dropping the fractions gives pixel (319, 260).
TEST(Georeference, PlacesDegreesOnAProjectedMapInEachFormOfItsSystem) {
  const char* forms[] = {
      "EPSG:32637",
      "+proj=utm +zone=37 +datum=WGS84 +units=m +no_defs",
      // As GIS tools write a .prj.
      "PROJCS[\"WGS_1984_UTM_Zone_37N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
      "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
      "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
      "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
      "PARAMETER[\"Central_Meridian\",39.0],PARAMETER[\"Scale_Factor\",0.9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]\n",
  };
  for (const char* crs : forms) {
    std::string error;
    auto g = Georeference::Make(kUtmWorld, crs, "map.prj", error);
    ASSERT_TRUE(g) << error;
    // cs2cs: 55 N 39.5 E is E 531984.13, N 6094905.74.
    ExpectPlaced(*g, {55.0, 39.5, Georeference::Placing::OnMap, 319, 260});
    ExpectPlaced(*g, {45.0, 39.5, Georeference::Placing::Outside, 0, 0});
    // 95 is no latitude at all, yet the answer is Outside; Unknown is what an unusable datum gives
    // in the next test.
    ExpectPlaced(*g, {95.0, 39.5, Georeference::Placing::Outside, 0, 0});
    double lat = 0, lon = 0;
    ASSERT_TRUE(g->DegreesOf(310, 250, lat, lon));
    EXPECT_NEAR(lat, 55.009442940, 1e-8);
    EXPECT_NEAR(lon, 39.485510930, 1e-8);
    // On the grid the diagonal is 100 * sqrt(2) = 141.421. The expected length is the one on the
    // ground, longer because the projection shrinks distances by about 0.9996 near its central
    // meridian, and the tolerance is narrow enough to tell the two apart.
    EXPECT_NEAR(g->PixelDiagonalMetres(310, 250), 141.476, 0.01);
  }
}

TEST(Georeference, DegreesMapWithoutSystemAndPointsOfAnotherDatum) {
  std::string error;
  auto g = Georeference::Make(kDegreesWorld, "", "map.prj", error);
  ASSERT_TRUE(g) << error;
  ExpectPlaced(*g, {60.995, 30.005, Georeference::Placing::OnMap, 0, 0});
  // The centre of the last pixel: (34.155 - 30) / 0.01 = 415.5 and (61 - 57.905) / 0.01 = 309.5.
  // The latitude after it comes to 311, past the last row, 309.
  ExpectPlaced(*g, {57.905, 34.155, Georeference::Placing::OnMap, 415, 309});
  ExpectPlaced(*g, {57.89, 34.155, Georeference::Placing::Outside, 0, 0});
  int x = 0, y = 0;
  EXPECT_EQ(g->PixelOf(59.0, 32.0, "EPSG:4284", x, y), Georeference::Placing::OnMap);
  EXPECT_EQ(g->PixelOf(59.0, 32.0, "no such datum", x, y), Georeference::Placing::Unknown);
  EXPECT_EQ(g->PixelOf(59.0, 32.0, "EPSG:32637", x, y), Georeference::Placing::Unknown)
      << "a projected system is no datum of degrees";
  // Every pixel centre goes back to its own pixel.
  for (auto [px, py] : {std::pair{0, 0}, {415, 0}, {0, 309}, {415, 309}, {200, 150}}) {
    double lat = 0, lon = 0;
    ASSERT_TRUE(g->DegreesOf(px, py, lat, lon));
    // A centre is half a pixel from every edge, so rounding on the way to degrees and back cannot
    // tip it into a neighbour.
    ASSERT_EQ(g->PixelOf(lat, lon, "WGS84", x, y), Georeference::Placing::OnMap);
    EXPECT_EQ(x, px);
    EXPECT_EQ(y, py);
  }
}

// A map in degrees places WGS 84 points without PROJ: exactly where PROJ's own transformation
// of the same system puts them, in the georeference and in its copies for other threads, and
// with distances and other datums still through PROJ.
TEST(Georeference, DegreesMapPlacesAsProjDoes) {
  std::string error;
  auto plain = Georeference::Make(kDegreesWorld, "", "map.prj", error);
  auto proj = Georeference::Make(kDegreesWorld, "EPSG:4326", "map.prj", error);
  ASSERT_TRUE(plain && proj) << error;
  auto copy = plain->Clone(error);
  ASSERT_TRUE(copy) << error;
  for (Georeference* g : {plain.get(), copy.get()}) {
    for (int i = 0; i <= 1000; ++i) {
      // Points on pixel edges and between them, some off the map.
      const double lat = 57.85 + i * 0.003171, lon = 29.95 + i * 0.004259;
      int x = 0, y = 0, px = 0, py = 0;
      const auto placed = g->PixelOf(lat, lon, "WGS84", x, y);
      ASSERT_EQ(placed, proj->PixelOf(lat, lon, "EPSG:4326", px, py)) << lat << " " << lon;
      EXPECT_EQ(std::pair(x, y), std::pair(px, py)) << lat << " " << lon;
      double la = 0, lo = 0, pla = 0, plo = 0;
      ASSERT_TRUE(g->DegreesOf(i % 416, i % 310, la, lo));
      ASSERT_TRUE(proj->DegreesOf(i % 416, i % 310, pla, plo));
      EXPECT_EQ(std::pair(la, lo), std::pair(pla, plo));
    }
    EXPECT_EQ(g->PixelDiagonalMetres(200, 150), proj->PixelDiagonalMetres(200, 150));
    int x = 0, y = 0, px = 0, py = 0;
    ASSERT_EQ(g->PixelOf(59.0, 32.0, "EPSG:4284", x, y), Georeference::Placing::OnMap);
    ASSERT_EQ(proj->PixelOf(59.0, 32.0, "EPSG:4284", px, py), Georeference::Placing::OnMap);
    EXPECT_EQ(std::pair(x, y), std::pair(px, py));
  }
}

TEST(Georeference, LoadsTheSourceFoldersMapAndSaysWhatIsMissing) {
  kvelan::testing::ScratchDirectory dir;
  const fs::path resources = dir.Path() / "resources";
  fs::create_directories(resources);
  std::string error;
  EXPECT_FALSE(Georeference::Load(resources, error));
  EXPECT_NE(error.find("map.pgw: the map has no world file"), std::string::npos) << error;
  // A map picture twice the size of the screen's map, 50 m pixels: scaled to 100 m.
  std::ofstream(resources / "map.pgw") << "50\n0\n0\n-50\n500025\n6120975\n";
  std::ofstream(resources / "map.prj") << "EPSG:32637\n";
  EXPECT_FALSE(Georeference::Load(resources, error));
  EXPECT_NE(error.find("map.png: the map picture is missing"), std::string::npos) << error;
  ASSERT_TRUE(platform::WritePng((resources / "map.png").string(),
                                 testing::SolidPicture(832, 620, 15), error));
  auto g = Georeference::Load(resources, error);
  ASSERT_TRUE(g) << error;
  ExpectPlaced(*g, {55.0, 39.5, Georeference::Placing::OnMap, 319, 260});
  std::ofstream(resources / "map.prj") << "EPSG:99999999\n";
  EXPECT_FALSE(Georeference::Load(resources, error));
  EXPECT_TRUE(error.ends_with(")") && error.find("map.prj: the coordinate system is not "
                                                 "understood") != std::string::npos)
      << error;
  fs::remove_all(resources.parent_path());
}

}  // namespace
}  // namespace kvelan::tools
