/*
 * Tests the picture lookups. Tile codes map to face numbers per view set. ImageIds maps faces,
 * buttons, compass and other pieces to picture ids, with the layout picked by scale, and each
 * stored GIF's comment confirms that an id points at the intended picture. ImageIds is filled once
 * by InitImageIds. An index outside a table raises a SubscriptOutOfRange runtime error, and the
 * client fills the tables at start-up according to screen size.
 */
#include <gtest/gtest.h>

#include "common/image_ids.h"
#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "gif_inspect.h"
#include "platform/runtime_error.h"
#include "support/client_fixture.h"

using namespace common;

namespace {

// Returns tables filled for the given horizontal scale; only exactly 1.0 selects the full-size
// layout.
ImageIds initialised(double scaleX) {
    ImageIds ids;
    ids.InitImageIds(scaleX);
    return ids;
}

}  // namespace

// A tile code resolves to its face, the face to its picture id, and the stored picture
// says in its comment which tile and view it shows.
TEST(TileFacesTest, CodesResolveToTheirPictures) {
    struct Case {
        TileCode code;
        int set;
        int face;
        int picId;
        const char* comment;
    };
    const Case cases[] = {
        {MakeTile(Honours, 1), kStandingSet, 144, 345, "face 144: 东 standing, own hand"},
        {MakeTile(Circles, 9), 1, 71, 272, "face 71: 9筒 lying, left view"},
        {69, 2, 94, 295, "face 94: 5万 lying, top view"},
        {MakeTile(Bamboo, 1), 3, 117, 318, "face 117: 1条 lying, right view"},
        {MakeTile(Honours, 6), 0, 5, 206, "face 5: 發 lying, bottom view"},
    };
    const ImageIds ids = initialised(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(TileFace(c.code, c.set), c.face);
        // In these cases each picture id is the face plus 201, so face 71 gives 272.
        EXPECT_EQ(ids.TilePicIds(c.face), c.picId);
        auto bytes = LoadResData(c.picId, "GIF");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(testsupport::inspectGif(*bytes).comment, QString::fromUtf8(c.comment));
    }
}

TEST(TileFacesTest, BacksOfEachSet) {
    const ImageIds ids = initialised(1.0);
    const int lyingBackIds[] = {209, 245, 281, 317};
    for (int set = 0; set < 4; ++set) {
        const int face = FaceDownFace(set);
        // Each set spans 36 faces and its eighth-from-zero is the face-down tile, so set 2 gives
        // face 80 and picture 281.
        EXPECT_EQ(face, 36 * set + 8);
        EXPECT_EQ(ids.TilePicIds(face), lyingBackIds[set]);
        auto bytes = LoadResData(lyingBackIds[set], "GIF");
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(testsupport::inspectGif(*bytes).comment.contains("tile lying face down"));
    }
    EXPECT_EQ(ids.TilePicIds(HiddenStandingFace(0)), 208);
}

TEST(TileFacesTest, WireForms) {
    struct Case {
        TileCode code;
        int16_t discard, claim;
    };
    const Case cases[] = {
        {0x89, 0x4089, 0x2089},
        {0x11, 0x4011, 0x2011},
        {0x7F45, 0x4F45, 0x2F45},  // bits above the twelfth are dropped
    };
    // Each wire form keeps the low twelve bits of the code and sets 0x4000 for a discard or 0x2000
    // for a claim: 0x7F45 keeps 0xF45, giving 0x4F45 and 0x2F45.
    for (const Case& c : cases) {
        EXPECT_EQ(DiscardWire(c.code), c.discard) << c.code;
        EXPECT_EQ(ClaimWire(c.code), c.claim) << c.code;
    }
}

TEST(ImageIdsTest, LayoutChoosesButtonsAndCompass) {
    const ImageIds full = initialised(1.0);
    const ImageIds small = initialised(0.78125);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(full.BtnPicIds(i), 101 + i);
        // In the small layout the first two buttons keep their full-size ids and the rest start at
        // 379, so button 19 is 398.
        EXPECT_EQ(small.BtnPicIds(i), i < 2 ? 101 + i : 379 + i);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(full.CompassPicIds(i), 565 + i);
        EXPECT_EQ(small.CompassPicIds(i), 126 + i);
    }
    // Only exactly 1.0 is the full-size layout.
    EXPECT_EQ(initialised(0.9999999).BtnPicIds(2), 381);
}

TEST(ImageIdsTest, TablesHoldTheirIds) {
    const ImageIds ids = initialised(1.0);
    EXPECT_EQ(ids.BubblePicIds(2, 5), 1836);
    EXPECT_EQ(ids.BubblePicIds(1, 1), 1822);
    EXPECT_EQ(ids.TilePicIds(179), 380);
    // Faces up to 179 follow face plus 201; from 180 the ids follow face plus 321, so 224 gives
    // 545.
    EXPECT_EQ(ids.TilePicIds(180), 501);
    EXPECT_EQ(ids.TilePicIds(224), 545);
    EXPECT_EQ(ids.FacePicIds(9), 200);
    EXPECT_EQ(ids.FacePicIds(10), 401);
    EXPECT_EQ(ids.ActPicIds(17), 158);
    EXPECT_EQ(ids.DicePicIds(15), 176);
    EXPECT_EQ(ids.KoupaiPicIds(3), 414);
    EXPECT_EQ(ids.VosPicIds(11), 1862);
    EXPECT_EQ(ids.SmallDicePicIds(5), 605);
}

TEST(ImageIdsTest, FilledOnceAndNeverRefilled) {
    ImageIds ids;
    ids.InitImageIds(0.78125);
    // The second call is ignored, so the small layout chosen first remains.
    ids.InitImageIds(1.0);
    EXPECT_EQ(ids.BtnPicIds(2), 381);
    EXPECT_EQ(ids.CompassPicIds(0), 126);
}

TEST(ImageIdsTest, IndexOutsideATableRaisesTheRuntimeError) {
    const ImageIds ids = initialised(1.0);
    // True only for a RuntimeError numbered SubscriptOutOfRange; a read that does not throw gives
    // false, and other exception types are not caught here.
    auto raises = [](auto read) {
        try {
            read();
        } catch (const platform::RuntimeError& e) {
            return e.number() == platform::RuntimeError::SubscriptOutOfRange;
        }
        return false;
    };
    // Each read is one step past a valid end used in the tests above, such as button 19, tile face
    // 224 or small dice 5.
    EXPECT_TRUE(raises([&] { ids.BtnPicIds(20); }));
    EXPECT_TRUE(raises([&] { ids.BtnPicIds(-1); }));
    EXPECT_TRUE(raises([&] { ids.TilePicIds(225); }));
    EXPECT_TRUE(raises([&] { ids.TilePicIds(-1); }));
    EXPECT_TRUE(raises([&] { ids.BubblePicIds(4, 0); }));
    EXPECT_TRUE(raises([&] { ids.BubblePicIds(0, 6); }));
    EXPECT_TRUE(raises([&] { ids.SmallDicePicIds(6); }));
}

class ClientImageIdsTest : public testsupport::ClientFixture {};

TEST_F(ClientImageIdsTest, StartFillsTheTables) {
    EXPECT_FALSE(client->imageIds().initialised());
    // A screen with room for the full-size table (start-up picks the layout by the screen).
    client->screenOverride = QSize(1280, 1024);
    // 1280x1024 takes the full-size layout, so button 19 is 101 + 19.
    client->start();
    EXPECT_EQ(client->imageIds().BtnPicIds(19), 120);
}

TEST_F(ClientImageIdsTest, SmallScreenTakesTheSmallButtonSet) {
    client->screenOverride = QSize(800, 600);
    // 800x600 takes the small layout, so button 19 is 379 + 19.
    client->start();
    EXPECT_EQ(client->imageIds().BtnPicIds(19), 398);
}
