// Events, handles, input and the camera of the Irrlicht view, on the null driver.
#include <irrlicht.h>

#include <fstream>

#include "support/NullView.h"

namespace tv {
namespace {

using testsupport::NullViewTest;

// Builds a zeroed mouse event of the given kind at the given point.
irr::SEvent mouse(irr::EMOUSE_INPUT_EVENT kind, int x, int y) {
    irr::SEvent e{};
    e.EventType = irr::EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = kind;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    return e;
}

// Writes files into the test folder, among them a tiny picture for the texture and sky tests.
class ViewTest : public NullViewTest {
protected:
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Every call writes the same `pic.bmp` again, so each caller gets the same file.
    std::string picture() {
        // A 2x2 24-bit BMP.
        const unsigned char bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                     0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0};
        return writeFile("pic.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    }
};

TEST_F(ViewTest, ReadyComesOnceOnTheTurnAfterInitialise) {
    // The fixture's setup has already raised the first Ready, and more turns do not raise it
    // again.
    EXPECT_EQ(events.ready, 1);
    turn();
    turn();
    EXPECT_EQ(events.ready, 1);
    // Initialise does not raise Ready itself. The next turn raises it once.
    view->Initialise(true, false, 0, 0, 32);
    EXPECT_EQ(events.ready, 1) << "not inside Initialise";
    turn();
    EXPECT_EQ(events.ready, 2);
}

TEST_F(ViewTest, FramesAndOverlaysFollowPauseStopAndTerminate) {
    const int frames = events.frames, overlays = events.overlays;
    turn();
    EXPECT_EQ(events.frames, frames + 1);
    EXPECT_EQ(events.overlays, overlays + 1);

    // While paused, a turn raises Overlay but not Frame. After one normal turn and two paused
    // ones, overlays stand at +3 and frames at +1.
    view->SetPaused(true);
    turn();
    turn();
    EXPECT_EQ(events.frames, frames + 1) << "no Frame while paused";
    EXPECT_EQ(events.overlays, overlays + 3) << "the paused scene is still drawn";
    view->SetPaused(false);
    turn();
    EXPECT_EQ(events.frames, frames + 2);

    // After StopRendering, turns still raise Overlay, now at +4, but Frame stays at +2.
    view->StopRendering();
    turn();
    EXPECT_EQ(events.frames, frames + 2);
    EXPECT_EQ(events.overlays, overlays + 4);

    view->Initialise(true, false, 0, 0, 32);
    turn();
    // After Terminate the scene manager is gone, and turns raise no Frame.
    view->Terminate();
    const int afterTerminate = events.frames;
    turn();
    EXPECT_EQ(events.frames, afterTerminate);
    EXPECT_EQ(view->sceneManager(), nullptr);
}

TEST_F(ViewTest, HandlesCountFromOnePerKindInCreationOrder) {
    const std::string pic = picture();
    // Textures, actors, lights, sprites and faces each number their own handles from 1. That is
    // why the second actor gets 2 and the third texture gets 3.
    EXPECT_EQ(view->LoadTexture(pic), 1);
    EXPECT_EQ(view->LoadTexture(pic), 2);
    EXPECT_EQ(view->AddActor(2, figure, 0, 0, 0), 1);
    EXPECT_EQ(view->AddLight(1, 0, 0, 0, 100, 1, 1, 1, true), 1);
    EXPECT_EQ(view->AddSprite(1, 0, 0, 0, 1, 1, false), 1);
    EXPECT_EQ(view->AddFace({0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}, 0, 0, {0, 0, 1, 0, 1, 1}, 1), 1);
    EXPECT_EQ(view->AddActor(3, figure, 0, 0, 0), 2);
    EXPECT_EQ(view->LoadTexture(pic), 3);

    // Deleted handles are not reused: later ones keep counting.
    view->ActorDelete(1);
    view->TextureDelete(3);
    view->LightDelete(1);
    view->SpriteDelete(1);
    EXPECT_EQ(view->AddActor(2, figure, 0, 0, 0), 3);
    EXPECT_EQ(view->LoadTexture(pic), 4);
    EXPECT_EQ(view->AddLight(1, 0, 0, 0, 100, 1, 1, 1, true), 2);
    EXPECT_EQ(view->AddSprite(1, 0, 0, 0, 1, 1, false), 2);

    // A file that cannot be loaded still takes its number, so the scene's numbers hold.
    EXPECT_EQ(view->LoadTexture((folder / "missing.bmp").string()), 5);
    EXPECT_EQ(view->AddActor(2, (folder / "missing.md2").string(), 1, 2, 3), 4);
    EXPECT_EQ(view->AddActor(2, figure, 0, 0, 0), 5);
    EXPECT_EQ(events.problems.size(), 2u);
    float x, y, z;
    view->ActorGetPosition(4, x, y, z);
    // The missing model's actor keeps the place it was given, with y = 2.
    EXPECT_EQ(y, 2) << "the stand-in for a missing model still has a place";

    // A new scene starts again at 1.
    view->Initialise(true, false, 0, 0, 32);
    turn();
    EXPECT_EQ(view->AddActor(2, figure, 0, 0, 0), 1);
    EXPECT_EQ(view->LoadTexture(pic), 1);
}

TEST_F(ViewTest, CallsNamingDeadHandlesDoNothing) {
    float x = 9, y = 9, z = 9;
    // Starting from 9 each, a position sum of 0 shows that asking about a dead handle writes
    // zeros.
    view->ActorGetPosition(7, x, y, z);
    EXPECT_EQ(x + y + z, 0);
    view->ActorSetPosition(7, 1, 1, 1);
    view->ActorMoveForward(0, 5);
    view->LightSetColour(3, 1, 1, 1);
    view->SpriteSetAlpha(3, true);
    view->FaceSetFlag1(3, true);
    view->ActorSetTexture(7, 1);
    EXPECT_FALSE(view->ActorIsInView(7));
    turn();
}

TEST_F(ViewTest, GettersReturnWhatWasSet) {
    const int light = view->AddLight(1, 1, 2, 3, 100, 1, 1, 1, true);
    const int sprite = view->AddSprite(0, 4, 5, 6, 2, 3, true);
    const int actor = view->AddActor(2, figure, 7, 8, 9);
    view->LightSetPosition(light, 10, 20, 30);
    // The angles are stored as given, not wrapped, so the getter returns 370 and -5.
    view->ActorSetRotation(actor, 0, 370, -5);  // kept as given, so timed turns add up
    float a, b, c;
    view->LightGetPosition(light, a, b, c);
    // The light was moved to 10, 20, 30, so its coordinates sum to 60.
    EXPECT_EQ(a + b + c, 60);
    view->SpriteGetPosition(sprite, a, b, c);
    // The sprite was placed at 4, 5, 6, so its coordinates sum to 15.
    EXPECT_EQ(a + b + c, 15);
    view->ActorGetPosition(actor, a, b, c);
    // The actor was placed at 7, 8, 9, so its coordinates sum to 24.
    EXPECT_EQ(a + b + c, 24);
    view->ActorGetRotation(actor, a, b, c);
    EXPECT_EQ(b, 370);
    EXPECT_EQ(c, -5);
}

TEST_F(ViewTest, CameraHeadingsTurnRightAndMoveAlongTheirDirection) {
    float x, y, z, h, p;
    // A turn of 0.25 adds 2.5 degrees of heading.
    view->CameraTurn(0.25f, 0);
    view->CameraGetRotation(h, p);
    EXPECT_FLOAT_EQ(h, 2.5f);
    // A heading of -90 is read back as 270, so headings stay within 0 to 360.
    view->CameraSetRotation(-90, 0);
    view->CameraGetRotation(h, p);
    EXPECT_FLOAT_EQ(h, 270);

    struct Case {
        float heading, dx, dz;
    };
    // Heading 0 moves along +x, 90 along -z, 180 along -x and 270 along +z: rising headings turn
    // right.
    for (const Case& c : {Case{0, 1, 0}, Case{90, 0, -1}, Case{180, -1, 0}, Case{270, 0, 1}}) {
        view->CameraSetPosition(0, 0, 0);
        view->CameraSetRotation(c.heading, 0);
        view->CameraMove(10);  // an empty scene: nothing to stand on, nothing to stop
        view->CameraGetPosition(x, y, z);
        EXPECT_NEAR(x, 10 * c.dx, 1e-3f) << c.heading;
        EXPECT_NEAR(z, 10 * c.dz, 1e-3f) << c.heading;
        EXPECT_EQ(y, 0);
    }
    view->CameraSetPosition(0, 0, 0);
    // A point 10 up and 10 along +z from the camera gives heading 270 and an upward pitch of 45
    // degrees.
    view->CameraLookAt(0, 10, 10);
    view->CameraGetRotation(h, p);
    EXPECT_NEAR(h, 270, 1e-3f);
    EXPECT_NEAR(p, 45, 1e-3f);
}

TEST_F(ViewTest, ActorsLookAtAPointAndWalkTowardIt) {
    const int a = view->AddActor(2, figure, 0, 0, 0);
    // The point lies at 45 degrees between -x and -z. Ten unit steps move the actor 10 / √2 ≈ 7.07
    // along each, and the height of the point is not followed.
    view->ActorLookAt(a, -10, 5, -10);
    for (int i = 0; i < 10; ++i) view->ActorMoveForward(a, 1);
    float x, y, z;
    view->ActorGetPosition(a, x, y, z);
    EXPECT_NEAR(x, -7.07f, 0.01f);
    EXPECT_NEAR(z, -7.07f, 0.01f);
    EXPECT_EQ(y, 0) << "looking turns about the vertical only";
}

TEST_F(ViewTest, ActorIsInViewFollowsTheCameraFrustum) {
    view->CameraSetPosition(0, 0, 0);
    view->CameraSetRotation(0, 0);
    const int ahead = view->AddActor(2, figure, 30, 0, 0);
    const int behind = view->AddActor(2, figure, -30, 0, 0);
    const int aside = view->AddActor(2, figure, 0, 0, 40);
    // An actor 5000 ahead lies on the camera's line but is too far to count as in view.
    const int far = view->AddActor(2, figure, 5000, 0, 0);
    EXPECT_TRUE(view->ActorIsInView(ahead));
    EXPECT_FALSE(view->ActorIsInView(behind));
    EXPECT_FALSE(view->ActorIsInView(aside));
    EXPECT_FALSE(view->ActorIsInView(far)) << "beyond the view range";
    // A hidden actor is never in view, even in front of the camera.
    view->ActorSetVisible(ahead, false);
    EXPECT_FALSE(view->ActorIsInView(ahead));
    // Turning the camera round brings the actor behind it into view.
    view->CameraSetRotation(180, 0);
    EXPECT_TRUE(view->ActorIsInView(behind));
}

TEST_F(ViewTest, MouseClicksInsideTheViewAreItsButtons) {
    // The view's area starts at 126, 28, as the text test shows, so 10, 10 lies outside it.
    EXPECT_FALSE(view->handleEvent(mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 10, 10))) << "outside";
    EXPECT_TRUE(view->handleEvent(mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 200, 100)));
    // The corner at 126, 28 counts as inside the view.
    EXPECT_TRUE(view->handleEvent(mouse(irr::EMIE_RMOUSE_PRESSED_DOWN, 126, 28)));
    // Released outside the view: still the view's release, or the button would stay held.
    EXPECT_TRUE(view->handleEvent(mouse(irr::EMIE_LMOUSE_LEFT_UP, 600, 470)));
    EXPECT_TRUE(view->handleEvent(mouse(irr::EMIE_RMOUSE_LEFT_UP, 200, 100)));
    // The right button was already released, so a second release is not the view's.
    EXPECT_FALSE(view->handleEvent(mouse(irr::EMIE_RMOUSE_LEFT_UP, 200, 100)));
    // Mouse events report the left button as 1 and the right as 2.
    EXPECT_EQ(events.mouseDowns, (std::vector<int>{1, 2}));
    EXPECT_EQ(events.mouseUps, (std::vector<int>{1, 2}));

    // The second argument turns mouse input off, so the click that follows is not recorded.
    view->EnableInput(true, false);
    view->handleEvent(mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 200, 100));
    view->handleEvent(mouse(irr::EMIE_LMOUSE_LEFT_UP, 200, 100));
    EXPECT_EQ(events.mouseDowns.size(), 2u);
}

TEST_F(ViewTest, EnableInputSaysWhetherTheLevelTakesKeys) {
    EXPECT_TRUE(view->KeyboardEnabled());
    // The first argument is keyboard input.
    view->EnableInput(false, true);
    EXPECT_FALSE(view->KeyboardEnabled()) << "keyboard input is off";
    view->EnableInput(true, true);
    EXPECT_TRUE(view->KeyboardEnabled());
}

TEST_F(ViewTest, SparksLiveTheirLifeInSceneTime) {
    view->AddSparks(0, 0, 0, 300, 1, 1, 0.5f, 0, 15);  // life 15: 1.5 seconds at most
    EXPECT_EQ(view->sparkCount(), 300);
    turn(900);
    // After 900 ms all 300 sparks remain: no spark lives less than 1.0 s of its 1.5 s life.
    EXPECT_EQ(view->sparkCount(), 300) << "none lives less than two thirds of the life";
    view->SetPaused(true);
    turn(5000);
    EXPECT_EQ(view->sparkCount(), 300);
    view->SetPaused(false);
    // Pause time does not count. After 900 + 700 = 1600 ms of scene time, every spark has passed
    // the 1.5 s limit.
    turn(700);
    EXPECT_EQ(view->sparkCount(), 0);
    // A count of zero, or a life of zero, adds no sparks.
    view->AddSparks(0, 0, 0, 0, 1, 1, 1, 1, 5);
    view->AddSparks(0, 0, 0, 10, 1, 1, 1, 1, 0);
    EXPECT_EQ(view->sparkCount(), 0);
}

TEST_F(ViewTest, OverlayTextGoesToTheTextDrawerInCanvasPixels) {
    std::vector<IrrlichtEngine3D::OverlayText> drawn;
    view->setTextDrawer([&](const IrrlichtEngine3D::OverlayText& t) { drawn.push_back(t); });
    view->SetFont("Verdana", 8, true, false, false);
    // 16711680 is 0xFF0000, which the view reads as full blue and no red.
    view->SetTextColour(16711680);  // blue
    view->DrawText("MP:10/12", 250, 275);
    turn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "MP:10/12");
    // Text positions are canvas pixels, placed from the view's top-left corner at 126, 28.
    EXPECT_EQ(drawn[0].x, 126 + 250);
    EXPECT_EQ(drawn[0].y, 28 + 275);
    EXPECT_EQ(drawn[0].font, "Verdana");
    EXPECT_TRUE(drawn[0].bold);
    EXPECT_FLOAT_EQ(drawn[0].blue, 1);
    EXPECT_FLOAT_EQ(drawn[0].red, 0);
    // Text is clipped to the view's area.
    EXPECT_EQ(drawn[0].clip, view->viewRect());
    turn();
    EXPECT_EQ(drawn.size(), 1u) << "text is drawn for one frame only";
}

// Restarts the scene three times from inside Frame and ends it on the fourth Frame. Each new scene
// raises one Ready, which adds more actors and sparks, so Ready comes three times and the scene
// manager ends up gone.
TEST_F(ViewTest, HandlersMayStartANewSceneFromInsideTheirEvents) {
    // A level trigger runs the next node from inside Frame; death's game-over ends the scene.
    struct Restarter : testsupport::EventRecorder {
        IrrlichtEngine3D* view = nullptr;
        std::string figure;
        int restarts = 0;
        void Frame() override {
            ++frames;
            if (restarts++ < 3) {
                view->Initialise(true, false, 0, 0, 32);
                view->AddActor(2, figure, 0, 0, 0);
            } else {
                view->Terminate();
            }
        }
        void Ready() override {
            ++ready;
            view->AddActor(2, figure, 0, 0, 0);
            view->AddSparks(0, 0, 0, 50, 1, 1, 1, 1, 10);
        }
    } restarter;
    restarter.view = view.get();
    restarter.figure = figure;
    view->setEvents(&restarter);
    for (int i = 0; i < 10; ++i) turn();
    EXPECT_EQ(restarter.ready, 3);
    EXPECT_EQ(view->sceneManager(), nullptr);
}

TEST_F(ViewTest, RestoredReachesTheScreen) {
    // Raising Restored by hand must reach the events as one call.
    view->raiseRestored();
    EXPECT_EQ(events.restored, 1);
}

TEST_F(ViewTest, TexturesColourKeysAndMaterialsReachTheNodes) {
    const int tex = view->LoadTexture(picture());
    // Black is made the see-through colour, so the picture is cut out where it is black.
    view->TextureSetColourKey(tex, 0);  // black
    const int a = view->AddActor(2, figure, 0, 0, 0);
    view->ActorSetTexture(a, tex);
    view->ActorSetTextureTiling(a, 2, 3);
    irr::video::SMaterial& m = view->actorNode(a)->getMaterial(0);
    EXPECT_NE(m.getTexture(0), nullptr);
    EXPECT_EQ(m.MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF) << "keyed colour is cut out";
    // A tiling of 2 by 3 shows up as the scale entries of the texture matrix.
    EXPECT_FLOAT_EQ(m.getTextureMatrix(0)[0], 2);
    EXPECT_FLOAT_EQ(m.getTextureMatrix(0)[5], 3);
    // With both render flags set, lighting is off and the material adds its colour to what lies
    // behind it.
    view->ActorSetRenderFlags(a, true, true);
    EXPECT_FALSE(view->actorNode(a)->getMaterial(0).Lighting);
    EXPECT_EQ(view->actorNode(a)->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    // Fog covers what is drawn solid; what is added to the picture takes none, or the fog's
    // colour would show its whole quad (a glow's black corners) as a square.
    const int solid = view->AddActor(2, figure, 0, 0, 0);
    const int glow = view->AddSprite(tex, 0, 0, 0, 2, 2, true);
    const int sign = view->AddSprite(tex, 0, 0, 0, 2, 2, false);
    // Fog is applied to the materials during the turn that follows.
    view->SetFog(true, 0.01f, 0.5f, 0.5f, 0.5f);
    turn();
    EXPECT_TRUE(view->actorNode(solid)->getMaterial(0).FogEnable);
    EXPECT_TRUE(view->spriteNode(sign)->getMaterial(0).FogEnable);
    // The actor drawn with added colour gets no fog.
    EXPECT_FALSE(view->actorNode(a)->getMaterial(0).FogEnable);
    EXPECT_EQ(view->spriteNode(glow)->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_FALSE(view->spriteNode(glow)->getMaterial(0).FogEnable);
}

// The background picture is a dome over the scene, not a picture fixed to the view: what
// stands in the sky stays in its direction as the camera turns.
TEST_F(ViewTest, TheBackgroundPictureIsASkyDomeAroundTheCamera) {
    // The sky hangs from the scene's root, so the camera's turns do not carry it with them.
    view->SetBackgroundPicture(picture());
    irr::scene::ISceneNode* sky = view->skyNode();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getType(), irr::scene::ESNT_SKY_DOME);
    EXPECT_EQ(sky->getParent(), view->sceneManager()->getRootSceneNode()) << "not carried by the camera";
    EXPECT_NE(sky->getMaterial(0).getTexture(0), nullptr);
    // Setting the picture again must replace the dome rather than add a second one.
    view->SetBackgroundPicture(picture());
    int domes = 0;
    for (irr::scene::ISceneNode* n : view->sceneManager()->getRootSceneNode()->getChildren())
        domes += n->getType() == irr::scene::ESNT_SKY_DOME;
    EXPECT_EQ(domes, 1) << "a new picture replaces the dome";
    // An empty path removes the sky.
    view->SetBackgroundPicture("");
    EXPECT_EQ(view->skyNode(), nullptr);
    turn();
}

TEST_F(ViewTest, MissingPicturesAreReportedNotFatal) {
    // A missing sky picture and a missing map each raise one problem, and the turn after them
    // still runs.
    view->SetBackgroundPicture((folder / "nosky.bmp").string());
    view->LoadMap(folder.string(), (folder / "nomap.bsp").string(), true, true);
    EXPECT_EQ(events.problems.size(), 2u);
    turn();
}

}  // namespace
}  // namespace tv
