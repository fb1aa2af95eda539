// Models of the game, written as MD2 with a skin picture of the same base name: the three
// heroes (in-game and creation previews), the enemies and the props of the levels.
// Figures are centred on their origin and face +x; a human is 10 units tall (feet at y = -5).
#include "Canvas.h"
#include "Generator.h"
#include "Md2.h"
#include "Mesh.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tv::assets {

namespace {

// Side of the square skin in pixels. It is used both as the canvas size and as the MD2 skin size,
// and every UvRect below is laid out in these pixels.
constexpr int kSkin = 256;

// --- skins ---------------------------------------------------------------------------

enum class Material { Cloth, Leather, Metal, Skin, Bone, Fur, Wood, Gold, Stone, Leaf, Flame, Dark };

// mat selects the noise pattern in paintRegion, and each pixel is colour scaled by that pattern's
// factor.
struct Paint {
    Material mat;
    Rgb colour;
};

// Shades every pixel of the rectangle, rounding its far edges up. n is coarse fractal noise and f
// is finer noise, both taken at the seed. Example for Cloth with n = 0.5: k is 0.74 on pixels
// where (x + y) % 3 == 0 and 0.83 elsewhere, which gives a weave.
void paintRegion(Canvas& c, UvRect r, Paint p, uint32_t seed) {
    c.shade(int(r.u0), int(r.v0), int(std::ceil(r.u1)), int(std::ceil(r.v1)), [&](int x, int y, double& R, double& G, double& B) {
        double n = fbm(x / 6.0, y / 6.0, seed, 3), f = valueNoise(x / 1.5, y / 1.5, seed + 1);
        double k = 1.0;
        switch (p.mat) {
        case Material::Cloth: k = 0.8 + (n - 0.5) * 0.4 + ((x + y) % 3 == 0 ? -0.06 : 0.03); break;
        case Material::Leather: k = 0.75 + (n - 0.5) * 0.6 + (f - 0.5) * 0.15; break;
        // The sine runs over the region's height, so Metal is darkest at the top and bottom edges
        // and about 1.1 in the middle: a polished band.
        case Material::Metal: k = 0.75 + 0.35 * std::sin((y - r.v0) / (r.v1 - r.v0) * M_PI) + (f - 0.5) * 0.2 + (n - 0.5) * 0.2; break;
        case Material::Skin: k = 0.9 + (n - 0.5) * 0.25; break;
        case Material::Bone: k = 0.85 + (n - 0.5) * 0.35 + (f < 0.1 ? -0.3 : 0); break;
        case Material::Fur: k = 0.7 + (valueNoise(x / 1.2, y / 5.0, seed + 2) - 0.5) * 0.8; break;
        case Material::Wood: k = 0.75 + 0.25 * std::sin(x * 0.9 + n * 8) + (f - 0.5) * 0.1; break;
        case Material::Gold: k = 0.8 + 0.4 * std::sin((y - r.v0) * 0.5 + n * 3) * 0.5 + (f - 0.5) * 0.15; break;
        case Material::Stone: k = 0.7 + (n - 0.5) * 0.7; break;
        case Material::Leaf: k = 0.6 + (valueNoise(x / 2.0, y / 2.0, seed + 3) - 0.5) * 0.9; break;
        case Material::Flame: k = 1.0; break;
        case Material::Dark: k = 0.7 + (n - 0.5) * 0.4; break;
        }
        R = p.colour.r * k; G = p.colour.g * k; B = p.colour.b * k;
    });
    // For Flame, an opaque gradient runs from pale yellow at the bottom to dark red at the top and
    // covers the shaded pixels, so the Paint's colour does not show.
    if (p.mat == Material::Flame) {
        cairo_t* cr = c.cr();
        cairo_pattern_t* g = cairo_pattern_create_linear(0, r.v1, 0, r.v0);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.55, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.05, 0.0);
        cairo_rectangle(cr, r.u0, r.v0, r.u1 - r.u0, r.v1 - r.v0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Two eyes (and a mouth) on the front of a head region wrapped by an ellipsoid.
void paintFace(Canvas& c, UvRect r, Rgb eyes, bool glow, bool mouth, double eyeRow = 0.42) {
    // The eyes sit 7% of the width either side of the middle, where an ellipsoid's +x front lies.
    // For the 96 x 64 head at (160,0) with eyeRow 0.42, that is u = 208 ± 6.72 and v = 26.88.
    cairo_t* cr = c.cr();
    double cx = (r.u0 + r.u1) / 2, w = r.u1 - r.u0, h = r.v1 - r.v0, ey = r.v0 + h * eyeRow;
    for (int s : {-1, 1}) {
        double ex = cx + s * w * 0.07;
        // A glowing eye is a radial gradient, opaque at the centre and fading to transparent at 6%
        // of the width. Otherwise the eye is a white disc, an iris in the eye colour and a brow
        // bar above.
        if (glow) {
            cairo_pattern_t* g = cairo_pattern_create_radial(ex, ey, 0, ex, ey, w * 0.06);
            cairo_pattern_add_color_stop_rgba(g, 0, eyes.r, eyes.g, eyes.b, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, eyes.r, eyes.g, eyes.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, ex, ey, w * 0.06, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        } else {
            cairo_arc(cr, ex, ey, w * 0.025, 0, 2 * M_PI);
            c.setColour({0.95, 0.92, 0.85});
            cairo_fill(cr);
            cairo_arc(cr, ex, ey, w * 0.014, 0, 2 * M_PI);
            c.setColour(eyes);
            cairo_fill(cr);
            cairo_rectangle(cr, ex - w * 0.035, ey - h * 0.06, w * 0.07, h * 0.018);
            c.setColour({0.15, 0.1, 0.06});
            cairo_fill(cr);
        }
    }
    if (mouth) {
        cairo_rectangle(cr, cx - w * 0.04, r.v0 + h * 0.62, w * 0.08, h * 0.02);
        c.setColour({0.25, 0.08, 0.06});
        cairo_fill(cr);
    }
}

// --- the humanoid figure ----------------------------------------------------------------

enum class Weapon { None, Sword, Greatsword, Axe, Club, Staff, Bow, Spear };
enum class HeadKind { Human, Skull, Goblin, Troll, Helm, Hood, HornedHelm, WizardHat, Hat };

// Read by buildFigure for shape, by paintFigureSkin for colours and by figurePose for rest angles.
// height sets the unit u = height / 10, and bulk scales the widths across the body.
struct FigureStyle {
    double height = 10;
    double bulk = 1.0;       // width of torso and limbs
    double armLength = 1.0;
    double headSize = 1.0;
    HeadKind head = HeadKind::Human;
    Weapon weapon = Weapon::Sword;
    bool shield = false;
    bool cape = false;
    bool skirt = false;      // a robe or long tunic
    bool hunched = false;
    Paint torso{Material::Cloth, {0.5, 0.1, 0.1}};
    Paint arms{Material::Cloth, {0.5, 0.1, 0.1}};
    Paint legs{Material::Leather, {0.3, 0.2, 0.12}};
    Paint skin{Material::Skin, {0.85, 0.66, 0.52}};
    Paint headgear{Material::Metal, {0.6, 0.6, 0.65}};
    Paint weaponPaint{Material::Metal, {0.75, 0.75, 0.8}};
    Paint accent{Material::Leather, {0.35, 0.22, 0.12}};
    Rgb eyes{0.2, 0.35, 0.6};
    bool glowingEyes = false;
    Paint capePaint{Material::Cloth, {0.3, 0.05, 0.05}};
    // The village's people: hair other than the accent colour, a beard, a circlet.
    std::optional<Rgb> hair;
    std::optional<Rgb> beard;
    bool moustache = false;
    bool circlet = false;
};

// Regions of the 256 x 256 skin.
const UvRect kTorso{0, 0, 96, 64}, kPelvis{96, 0, 160, 32}, kHead{160, 0, 256, 64}, kUpperArm{0, 64, 48, 96},
    kForearm{48, 64, 96, 96}, kThigh{96, 32, 144, 64}, kShin{96, 64, 144, 96}, kHand{144, 64, 176, 80},
    kFoot{144, 80, 192, 96}, kBlade{0, 96, 64, 160}, kHilt{64, 96, 96, 128}, kShield{96, 96, 160, 160},
    kGear{160, 64, 256, 128}, kCape{160, 128, 256, 192}, kSkirt{0, 160, 96, 208}, kExtra{96, 160, 160, 208},
    kHair{160, 192, 256, 224};

// Bone indices returned by addBone, so they can be indexed into Pose::bones. cape stays -1 for a
// figure without a cape, and figurePose checks for that.
struct Figure {
    Mesh mesh;
    FigureStyle style;
    int pelvis, spine, head, armR, foreR, armL, foreL, thighR, shinR, thighL, shinL, cape = -1;
};

// Bones are added parent first, as posed needs. Every length is in units of u, so a figure of
// height 7 is the 10-unit human scaled by 0.7. The feet end at y = -5u, where figurePose puts
// rootPivot.
Figure buildFigure(const FigureStyle& st) {
    Figure f;
    f.style = st;
    Mesh& m = f.mesh;
    const double u = st.height / 10.0, b = st.bulk, al = st.armLength;
    f.pelvis = m.addBone("pelvis", -1, {0, 0, 0});
    f.spine = m.addBone("spine", f.pelvis, {0, 0.3 * u, 0});
    f.head = m.addBone("head", f.spine, {0, 3.3 * u, 0});
    // The bones named R sit on +z. writeFigure writes the model mirrored, so this arm becomes the
    // right hand in the engine.
    f.armR = m.addBone("armR", f.spine, {0, 2.85 * u, 1.15 * u * b});
    // The elbow drops 1.45 * armLength * u below the shoulder. For the goblin, with u = 0.7 and
    // armLength 1.15, it lies at y ≈ 0.83.
    f.foreR = m.addBone("foreR", f.armR, {0, (2.85 - 1.45 * al) * u, 1.15 * u * b});
    f.armL = m.addBone("armL", f.spine, {0, 2.85 * u, -1.15 * u * b});
    f.foreL = m.addBone("foreL", f.armL, {0, (2.85 - 1.45 * al) * u, -1.15 * u * b});
    f.thighR = m.addBone("thighR", f.pelvis, {0, -0.1 * u, 0.48 * u * b});
    f.shinR = m.addBone("shinR", f.thighR, {0, -2.55 * u, 0.48 * u * b});
    f.thighL = m.addBone("thighL", f.pelvis, {0, -0.1 * u, -0.48 * u * b});
    f.shinL = m.addBone("shinL", f.thighL, {0, -2.55 * u, -0.48 * u * b});
    // Body.
    m.taperedBox(f.pelvis, 0, 0, -0.45 * u, 0.45 * u, 1.0 * u * b, 1.45 * u * b, 1.0 * u * b, 1.4 * u * b, kPelvis);
    m.taperedBox(f.spine, 0, 0, 0.35 * u, 3.05 * u, 1.05 * u * b, 1.45 * u * b, 1.3 * u * b, 2.1 * u * b, kTorso);
    // The neck is bound to the head bone, so it turns with the head, and it uses the hand region,
    // which is painted in skin colour.
    m.cylinder(f.head, {0, 2.95 * u, 0}, {0, 3.45 * u, 0}, 0.32 * u * b, 0.3 * u * b, kHand, 6); // neck
    const double hs = st.headSize * u;
    Vec3 hc{0.05 * u, 4.15 * u, 0};
    // The first switch gives the head's base shape. The second adds headgear over it, so a Hood
    // figure has both the plain head and a larger hood ellipsoid around it.
    switch (st.head) {
    case HeadKind::Skull:
        m.ellipsoid(f.head, hc, {0.62 * hs, 0.72 * hs, 0.55 * hs}, kHead);
        m.box(f.head, {0.25 * hs, 3.6 * u, 0}, {0.55 * hs, 0.35 * hs, 0.7 * hs}, kExtra); // jaw
        break;
    case HeadKind::Goblin:
        m.ellipsoid(f.head, hc, {0.7 * hs, 0.65 * hs, 0.62 * hs}, kHead);
        for (int s : {-1, 1}) m.cylinder(f.head, {0, hc.y + 0.1 * hs, s * 0.5 * hs}, {-0.3 * hs, hc.y + 0.5 * hs, s * 1.4 * hs}, 0.22 * hs, 0.02, kSkirt, 5);
        m.cylinder(f.head, {0.55 * hs, hc.y, 0}, {1.05 * hs, hc.y - 0.25 * hs, 0}, 0.16 * hs, 0.03, kHand, 5); // nose
        break;
    case HeadKind::Troll:
        m.ellipsoid(f.head, {0.2 * u, 3.95 * u, 0}, {0.75 * hs, 0.6 * hs, 0.7 * hs}, kHead);
        m.box(f.head, {0.5 * hs, 3.55 * u, 0}, {0.7 * hs, 0.4 * hs, 1.0 * hs}, kExtra);
        for (int s : {-1, 1}) m.cylinder(f.head, {0.75 * hs, 3.6 * u, s * 0.35 * hs}, {0.95 * hs, 4.0 * u, s * 0.45 * hs}, 0.09 * hs, 0.01, kBlade, 4); // tusks
        break;
    default:
        m.ellipsoid(f.head, hc, {0.6 * hs, 0.75 * hs, 0.55 * hs}, kHead);
        break;
    }
    switch (st.head) {
    case HeadKind::Helm:
        m.cylinder(f.head, {0.02 * u, hc.y - 0.05 * hs, 0}, {0.02 * u, hc.y + 0.8 * hs, 0}, 0.68 * hs, 0.45 * hs, kGear, 8);
        break;
    case HeadKind::HornedHelm:
        m.cylinder(f.head, {0.02 * u, hc.y - 0.25 * hs, 0}, {0.02 * u, hc.y + 0.8 * hs, 0}, 0.7 * hs, 0.5 * hs, kGear, 8);
        for (int s : {-1, 1}) {
            m.cylinder(f.head, {0, hc.y + 0.4 * hs, s * 0.6 * hs}, {0.1 * hs, hc.y + 0.8 * hs, s * 1.3 * hs}, 0.2 * hs, 0.12 * hs, kExtra, 5);
            m.cylinder(f.head, {0.1 * hs, hc.y + 0.8 * hs, s * 1.3 * hs}, {0.35 * hs, hc.y + 1.6 * hs, s * 1.4 * hs}, 0.12 * hs, 0.01, kExtra, 5);
        }
        break;
    case HeadKind::Hood:
        m.ellipsoid(f.head, {-0.05 * u, hc.y + 0.1 * hs, 0}, {0.72 * hs, 0.85 * hs, 0.66 * hs}, kGear, 8, 6);
        break;
    case HeadKind::WizardHat:
        m.cylinder(f.head, {0, hc.y + 0.45 * hs, 0}, {0, hc.y + 0.6 * hs, 0}, 1.2 * hs, 1.1 * hs, kGear, 10);
        m.cylinder(f.head, {0, hc.y + 0.6 * hs, 0}, {-0.4 * hs, hc.y + 2.3 * hs, 0}, 0.62 * hs, 0.02, kGear, 8);
        break;
    case HeadKind::Hat:  // a brimmed hat with a low crown
        m.cylinder(f.head, {0, hc.y + 0.4 * hs, 0}, {0, hc.y + 0.52 * hs, 0}, 1.15 * hs, 1.1 * hs, kGear, 10);
        m.cylinder(f.head, {0, hc.y + 0.52 * hs, 0}, {-0.05 * hs, hc.y + 1.25 * hs, 0}, 0.62 * hs, 0.55 * hs, kGear, 8);
        break;
    default:
        break;
    }
    // Arms: upper arm, forearm and hand.
    for (int side : {1, -1}) {
        int arm = side > 0 ? f.armR : f.armL, fore = side > 0 ? f.foreR : f.foreL;
        double z = side * 1.15 * u * b;
        // These heights repeat the shoulder and elbow pivot formulas, so the forearm box turns
        // about its own top edge.
        double top = 2.95 * u, elbow = (2.85 - 1.45 * al) * u, wrist = elbow - 1.35 * al * u;
        m.ellipsoid(arm, {0, top - 0.1 * u, z}, {0.42 * u * b, 0.38 * u * b, 0.42 * u * b}, kUpperArm, 6, 4); // shoulder
        m.taperedBox(arm, 0, z, elbow, top, 0.42 * u * b, 0.42 * u * b, 0.52 * u * b, 0.52 * u * b, kUpperArm);
        m.taperedBox(fore, 0, z, wrist, elbow, 0.36 * u * b, 0.36 * u * b, 0.44 * u * b, 0.44 * u * b, kForearm);
        m.box(fore, {0.05 * u, wrist - 0.25 * u, z}, {0.38 * u * b, 0.5 * u, 0.3 * u * b}, kHand);
    }
    // Legs.
    for (int side : {1, -1}) {
        int thigh = side > 0 ? f.thighR : f.thighL, shin = side > 0 ? f.shinR : f.shinL;
        double z = side * 0.48 * u * b;
        // The thigh spans y -2.55u..-0.1u and the shin -4.7u..-2.55u. The foot overlaps the shin's
        // bottom and is shifted 0.25u towards +x, the front.
        m.taperedBox(thigh, 0, z, -2.55 * u, -0.1 * u, 0.55 * u * b, 0.55 * u * b, 0.72 * u * b, 0.7 * u * b, kThigh);
        m.taperedBox(shin, 0, z, -4.7 * u, -2.55 * u, 0.45 * u * b, 0.45 * u * b, 0.58 * u * b, 0.56 * u * b, kShin);
        m.taperedBox(shin, 0.25 * u, z, -5.0 * u, -4.65 * u, 1.15 * u * b, 0.5 * u * b, 0.8 * u * b, 0.46 * u * b, kFoot);
    }
    // The skirt is bound to the pelvis, so it does not follow the thighs. It flares from 1.1 x 1.5
    // at the waist to 2.2 x 2.4 at the hem.
    if (st.skirt) m.taperedBox(f.pelvis, 0, 0, -3.6 * u, 0.3 * u, 2.2 * u * b, 2.4 * u * b, 1.1 * u * b, 1.5 * u * b, kSkirt);
    if (st.cape) {
        // The pivot is at the cape's top back edge, so the rz set in figurePose swings it from the
        // shoulders.
        f.cape = m.addBone("cape", f.spine, {-0.6 * u * b, 3.0 * u, 0});
        m.taperedBox(f.cape, -0.68 * u * b, 0, -3.2 * u, 3.0 * u, 0.12 * u, 2.6 * u * b, 0.12 * u, 1.9 * u * b, kCape);
    }
    // Weapons are modelled as the figure holds them at rest (forearm raised), then bound to the
    // forearm in its hanging rest position: the transform undoes the forearm's rest rotation.
    const double restR = st.weapon == Weapon::Staff || st.weapon == Weapon::None ? 0.45 : 0.9;
    // This value and restR must equal the forearm rz values set in figurePose at the start of
    // every pose; if they differ, held items sit away from the hand in every frame.
    const double restL = st.shield || st.weapon == Weapon::Bow ? 0.9 : 0.25;
    // This is the inverse of the forearm's rest rotation about the elbow. As the mesh transform,
    // it maps geometry modelled in the held position back into the hanging rest position the
    // forearm is bound in.
    auto heldSpace = [&](int side, double restRz) {
        Vec3 elbow{0, (2.85 - 1.45 * al) * u, side * 1.15 * u * b};
        return translation(elbow) * rotation(0, 0, -restRz) * translation(elbow * -1);
    };
    // This applies the rest rotation itself, and it gives where a point of the hanging forearm
    // sits once the forearm is raised.
    auto held = [&](int side, double restRz, Vec3 p) {
        Vec3 elbow{0, (2.85 - 1.45 * al) * u, side * 1.15 * u * b};
        return (translation(elbow) * rotation(0, 0, restRz) * translation(elbow * -1)).apply(p);
    };
    const double wz = 1.15 * u * b;
    // This is the centre of the hand box, which sits 0.25u below the wrist and 0.05u forward.
    // Raised by the rest rotation, it becomes grip.
    const Vec3 gripBind{0.05 * u, (2.85 - 1.45 * al - 1.35 * al) * u - 0.25 * u, wz};
    const Vec3 grip = held(1, restR, gripBind);
    // A negative distance reaches back past the grip, which is used for pommels and shaft ends.
    auto along = [&](Vec3 from, Vec3 dir, double dist) { return from + normalise(dir) * dist; };
    // Every primitive added from here until the transform is reset is stored in the forearm's
    // hanging space.
    m.setTransform(heldSpace(1, restR));
    // The weapon points up and forward, about 33 degrees from vertical.
    const Vec3 ready = normalise({0.55, 0.85, 0});
    switch (st.weapon) {
    case Weapon::Sword:
        m.cylinder(f.foreR, along(grip, ready, -0.5 * u), along(grip, ready, 0.4 * u), 0.1 * u, 0.1 * u, kHilt, 5);
        m.cylinder(f.foreR, along(grip, ready, 0.4 * u) + Vec3{0, 0, -0.55 * u}, along(grip, ready, 0.4 * u) + Vec3{0, 0, 0.55 * u}, 0.1 * u, 0.1 * u, kHilt, 4);
        m.cylinder(f.foreR, along(grip, ready, 0.4 * u), along(grip, ready, 3.6 * u), 0.2 * u, 0.05 * u, kBlade, 4);
        break;
    case Weapon::Greatsword:
        m.cylinder(f.foreR, along(grip, ready, -0.9 * u), along(grip, ready, 0.5 * u), 0.12 * u, 0.12 * u, kHilt, 5);
        m.cylinder(f.foreR, along(grip, ready, 0.5 * u) + Vec3{0, 0, -0.8 * u}, along(grip, ready, 0.5 * u) + Vec3{0, 0, 0.8 * u}, 0.13 * u, 0.13 * u, kHilt, 4);
        m.cylinder(f.foreR, along(grip, ready, 0.5 * u), along(grip, ready, 5.2 * u), 0.3 * u, 0.07 * u, kBlade, 4);
        break;
    case Weapon::Axe: {
        Vec3 top = along(grip, ready, 2.6 * u);
        m.cylinder(f.foreR, along(grip, ready, -0.6 * u), top, 0.1 * u, 0.1 * u, kHilt, 6);
        // ready is turned a quarter turn clockwise in the x-y plane, which gives (0.84, -0.54).
        // The cone widens from 0.12u to 0.5u towards the blade's edge.
        Vec3 out = normalise({ready.y, -ready.x, 0}); // the blade faces forward and down
        m.cylinder(f.foreR, along(top, ready, -0.9 * u), top + out * (1.1 * u), 0.12 * u, 0.5 * u, kBlade, 4);
        break;
    }
    case Weapon::Club:
        m.cylinder(f.foreR, along(grip, ready, -0.4 * u), along(grip, ready, 3.4 * u), 0.16 * u, 0.45 * u, kHilt, 7);
        break;
    case Weapon::Staff: {
        Vec3 up{0.08, 1, 0};
        // The staff runs almost vertically through the grip, from 3.2u below it to 3.3u above, and
        // its orb sits 0.35u past the top.
        m.cylinder(f.foreR, along(grip, up, -3.2 * u), along(grip, up, 3.3 * u), 0.1 * u, 0.1 * u, kHilt, 6);
        m.ellipsoid(f.foreR, along(grip, up, 3.65 * u), {0.38 * u, 0.38 * u, 0.38 * u}, kBlade, 6, 5);
        break;
    }
    case Weapon::Spear: {
        Vec3 up{0.12, 1, 0};
        m.cylinder(f.foreR, along(grip, up, -3.0 * u), along(grip, up, 4.0 * u), 0.09 * u, 0.09 * u, kHilt, 6);
        m.cylinder(f.foreR, along(grip, up, 4.0 * u), along(grip, up, 5.1 * u), 0.22 * u, 0.01, kBlade, 4);
        break;
    }
    default:
        break;
    }
    // Left hand: the bow held upright, or the shield strapped to the forearm.
    const Vec3 gripL = held(-1, restL, {gripBind.x, gripBind.y, -wz});
    m.setTransform(heldSpace(-1, restL));
    if (st.weapon == Weapon::Bow) {
        // The bow is two limbs meeting at the grip, thickest there and with tips 2.4u above and
        // below it, 0.35u forward.
        m.cylinder(f.foreL, gripL + Vec3{0.35 * u, -2.4 * u, 0}, gripL, 0.08 * u, 0.11 * u, kHilt, 5);
        m.cylinder(f.foreL, gripL, gripL + Vec3{0.35 * u, 2.4 * u, 0}, 0.11 * u, 0.08 * u, kHilt, 5);
    }
    if (st.shield) {
        // This is the middle of the left forearm, 0.75u below the elbow. A short, wide cylinder
        // whose axis leans outwards in -z forms the shield's disc.
        Vec3 c = held(-1, restL, {0, (2.85 - 1.45 * al) * u - 0.75 * u, -wz});
        m.cylinder(f.foreL, c + Vec3{0.25 * u, 0, -0.35 * u}, c + Vec3{0.3 * u, 0, -0.6 * u}, 1.35 * u, 1.3 * u, kShield, 10);
    }
    // The transform goes back to identity before the quiver, which is bound to the spine in its
    // own rest space.
    m.setTransform(Mat{});
    if (st.weapon == Weapon::Bow) // a quiver on the back
        m.cylinder(f.spine, {-0.9 * u * b, 0.9 * u, 0.3 * u}, {-0.8 * u * b, 3.3 * u, -0.4 * u}, 0.28 * u, 0.28 * u, kExtra, 6);
    return f;
}

// The dark fill covers atlas pixels that no region uses. Each region gets its own seed so
// neighbours do not share noise. The cairo details are drawn afterwards, and later fills cover
// earlier ones.
void paintFigureSkin(Canvas& c, const FigureStyle& st, uint32_t seed) {
    c.fill({0.1, 0.1, 0.1});
    paintRegion(c, kTorso, st.torso, seed);
    paintRegion(c, kPelvis, st.legs, seed + 1);
    paintRegion(c, kHead, st.skin, seed + 2);
    paintRegion(c, kUpperArm, st.arms, seed + 3);
    paintRegion(c, kForearm, st.arms, seed + 4);
    paintRegion(c, kThigh, st.legs, seed + 5);
    paintRegion(c, kShin, st.legs, seed + 6);
    paintRegion(c, kHand, st.skin, seed + 7);
    paintRegion(c, kFoot, st.accent, seed + 8);
    paintRegion(c, kBlade, st.weaponPaint, seed + 9);
    // Wooden weapons get a fixed wood paint on the hilt region, which their shafts and limbs use.
    // Other hilts take the accent paint.
    paintRegion(c, kHilt, st.weapon == Weapon::Staff || st.weapon == Weapon::Bow || st.weapon == Weapon::Spear || st.weapon == Weapon::Club
                              ? Paint{Material::Wood, {0.45, 0.3, 0.16}} : st.accent, seed + 10);
    paintRegion(c, kShield, st.headgear, seed + 11);
    paintRegion(c, kGear, st.headgear, seed + 12);
    paintRegion(c, kCape, st.capePaint, seed + 13);
    paintRegion(c, kSkirt, st.torso, seed + 14);
    // kExtra carries the jaw for Skull and Troll heads, so it takes skin there, and the accent
    // elsewhere.
    paintRegion(c, kExtra, st.head == HeadKind::Skull || st.head == HeadKind::Troll ? st.skin : st.accent, seed + 15);
    cairo_t* cr = c.cr();
    // Surface detail of the torso, arms and legs by material.
    auto lines = [&](UvRect r, bool horizontal, double step, Rgb colour, double alpha, double width) {
        for (double p = (horizontal ? r.v0 : r.u0) + step; p < (horizontal ? r.v1 : r.u1); p += step) {
            if (horizontal) { cairo_move_to(cr, r.u0, p); cairo_line_to(cr, r.u1, p); }
            else { cairo_move_to(cr, p, r.v0); cairo_line_to(cr, p, r.v1); }
        }
        c.setColour(colour, alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // taperedBox puts the four sides in the top three quarters of the 64-pixel torso rectangle,
    // which is 48 pixels. Details stay off the caps below.
    const UvRect torsoSides{kTorso.u0, kTorso.v0, kTorso.u1, kTorso.v0 + 48};
    switch (st.torso.mat) {
    case Material::Metal:
        lines(torsoSides, true, 9, {0, 0, 0}, 0.45, 1.2);         // overlapping plates
        lines(torsoSides, true, 9.0, {1, 1, 1}, 0.0, 0.1);
        // The front face is the first quarter of the torso's width, u 0..24, so x = 12 runs down
        // its middle. The cloth trim at 8..16 is centred the same way.
        cairo_move_to(cr, kTorso.u0 + 12, kTorso.v0); cairo_line_to(cr, kTorso.u0 + 12, kTorso.v0 + 40); // the breastplate's ridge
        c.setColour({1, 1, 1}, 0.3);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    case Material::Cloth:
        lines(torsoSides, false, 6, {0, 0, 0}, 0.25, 1.0);        // folds
        cairo_rectangle(cr, kTorso.u0 + 8, kTorso.v0, 8, 40);      // a trim down the front
        c.setColour(mix(st.torso.colour, {0.9, 0.75, 0.35}, 0.6));
        cairo_fill(cr);
        break;
    case Material::Leather:
        for (double x = kTorso.u0 + 4; x < kTorso.u1; x += 8)      // stitched panels
            for (double y = kTorso.v0 + 3; y < kTorso.v0 + 40; y += 4) cairo_rectangle(cr, x, y, 1, 2);
        c.setColour({0.9, 0.8, 0.6}, 0.35);
        cairo_fill(cr);
        break;
    default:
        break;
    }
    if (st.arms.mat == Material::Metal) lines(kUpperArm, true, 8, {0, 0, 0}, 0.4, 1.2);
    // The shin's sides run from the knee at v 64 to the ankle at v 88. The boot top covers 72..88,
    // with a dark edge at 72.
    if (st.legs.mat != Material::Bone) {
        // Boot tops on the shins, a hem on the thighs.
        cairo_rectangle(cr, kShin.u0, kShin.v0 + 8, kShin.u1 - kShin.u0, 16);
        c.setColour(scale(st.accent.colour, 0.75));
        cairo_fill(cr);
        cairo_rectangle(cr, kShin.u0, kShin.v0 + 8, kShin.u1 - kShin.u0, 2);
        c.setColour({0, 0, 0}, 0.5);
        cairo_fill(cr);
    }
    // Belt across the bottom of the torso's sides, a collar at its top.
    cairo_rectangle(cr, kTorso.u0, kTorso.v0 + 40, kTorso.u1 - kTorso.u0, 6);
    c.setColour(scale(st.accent.colour, 0.8));
    cairo_fill(cr);
    cairo_rectangle(cr, kTorso.u0 + 10, kTorso.v0 + 40, 5, 6);
    c.setColour({0.8, 0.65, 0.3});
    cairo_fill(cr);
    // The ribs span u 3..21 of the front face. The dark sockets at u = 208 ± 7, v = 28 sit under
    // the glowing eyes, which paintFace draws at eyeRow 0.44, v ≈ 28.2.
    if (st.head == HeadKind::Skull) {
        // Ribs on the chest, eye sockets and teeth.
        for (int i = 0; i < 5; ++i) {
            cairo_rectangle(cr, kTorso.u0 + 3, kTorso.v0 + 8 + i * 6, 18, 2.5);
            c.setColour({0.15, 0.13, 0.1});
            cairo_fill(cr);
        }
        double cx = (kHead.u0 + kHead.u1) / 2;
        for (int s : {-1, 1}) {
            cairo_arc(cr, cx + s * 7, kHead.v0 + 28, 4.5, 0, 2 * M_PI);
            c.setColour({0.05, 0.02, 0.02});
            cairo_fill(cr);
        }
        paintFace(c, kHead, {1.0, 0.3, 0.1}, true, false, 0.44);
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, kExtra.u0 + 4 + i * 4, kExtra.v0 + 2, 2, 10);
            c.setColour({0.2, 0.18, 0.15});
            cairo_fill(cr);
        }
    } else if (st.head == HeadKind::Helm || st.head == HeadKind::HornedHelm) {
        paintFace(c, kHead, st.eyes, st.glowingEyes, true);
        // Visor slit on the helm's front.
        double gu = kGear.u0 + (kGear.u1 - kGear.u0) / 8;
        cairo_rectangle(cr, gu - 8, kGear.v0 + 26, 16, 4);
        cairo_rectangle(cr, gu - 1.5, kGear.v0 + 26, 3, 14);
        c.setColour(st.glowingEyes ? st.eyes : Rgb{0.02, 0.02, 0.02});
        cairo_fill(cr);
    } else {
        paintFace(c, kHead, st.eyes, st.glowingEyes, st.head != HeadKind::Hood);
        // Hair or brows above the face, all round the back.
        const double hw = kHead.u1 - kHead.u0, cx = (kHead.u0 + kHead.u1) / 2;
        // The band across the top covers the top pole. The outer 32% on each side reach down to v
        // 50; the ellipsoid puts those at the back of the head, so the face in the middle stays
        // bare.
        if (st.head == HeadKind::Human || st.head == HeadKind::WizardHat || st.head == HeadKind::Hat) {
            cairo_rectangle(cr, kHead.u0, kHead.v0, hw, 22);
            cairo_rectangle(cr, kHead.u0, kHead.v0, hw * 0.32, 50);
            cairo_rectangle(cr, kHead.u1 - hw * 0.32, kHead.v0, hw * 0.32, 50);
            c.setColour(st.hair.value_or(st.accent.colour));
            cairo_fill(cr);
        }
        // The beard is a trapezoid narrowing from ±14% of the width at v 36 to ±8% at the bottom
        // pole.
        if (st.beard) {  // round the chin, below the mouth's corners
            cairo_move_to(cr, cx - hw * 0.14, kHead.v0 + 36);
            cairo_line_to(cr, cx + hw * 0.14, kHead.v0 + 36);
            cairo_line_to(cr, cx + hw * 0.08, kHead.v1);
            cairo_line_to(cr, cx - hw * 0.08, kHead.v1);
            cairo_close_path(cr);
            c.setColour(*st.beard);
            cairo_fill(cr);
        }
        if (st.moustache) {
            cairo_rectangle(cr, cx - hw * 0.07, kHead.v0 + 36, hw * 0.14, 3);
            c.setColour(st.hair.value_or(st.accent.colour));
            cairo_fill(cr);
        }
        // At v 19..22 the circlet overlaps the lowest three rows of the hair band.
        if (st.circlet) {
            cairo_rectangle(cr, kHead.u0, kHead.v0 + 19, hw, 3);
            c.setColour({0.9, 0.75, 0.3});
            cairo_fill(cr);
        }
    }
    if (st.shield) {
        double cx = (kShield.u0 + kShield.u1) / 2, cy = kShield.v0 + 25;
        cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
        c.setColour(scale(st.capePaint.colour, 1.2));
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
        c.setColour({0.8, 0.7, 0.4});
        cairo_fill(cr);
    }
}

// Both pose functions treat PreviewIdle the same as Idle. It exists so previewFrames can ask for
// it by name.
enum class Anim { Idle, Run, Melee, Pain, Death, Spell, PreviewIdle };

// One full sine cycle per unit of t: wave(0.25) = 1.
double wave(double t) { return std::sin(2 * M_PI * t); }
// A smoothstep clamped to 0..1. For example, ease(0.25) = 0.15625. ease((t - a) / d) stays 0
// before a and 1 after a + d, so several such terms split an animation into phases.
double ease(double t) { t = std::clamp(t, 0.0, 1.0); return t * t * (3 - 2 * t); }

// The pose of a figure: limbs swing, the weapon arm strikes, the body falls backwards in death.
Pose figurePose(const Figure& f, Anim a, double t) {
    // The rest adjustments below are applied first. The animations add to some of them with += and
    // replace others with =, so they have to stay in front of the switch.
    Pose p = f.mesh.restPose();
    const double u = f.style.height / 10.0;
    auto& B = p.bones;
    const bool caster = f.style.weapon == Weapon::Staff || f.style.weapon == Weapon::None;
    // Arms hang slightly away from the body; the weapon arm holds its forearm raised.
    B[size_t(f.armR)].rx = -0.12;
    B[size_t(f.armL)].rx = 0.12;
    // These must equal restR and restL in buildFigure, which hold the weapon and shield in their
    // modelled place.
    B[size_t(f.foreR)].rz = caster ? 0.45 : 0.9;
    B[size_t(f.foreL)].rz = f.style.shield || f.style.weapon == Weapon::Bow ? 0.9 : 0.25;
    // A negative spine rz leans the torso forward: the spine's up direction becomes (0.30, 0.96).
    // The head tips back by 0.25 to face ahead.
    if (f.style.hunched) { B[size_t(f.spine)].rz = -0.3; B[size_t(f.head)].rz = 0.25; }
    // The pivot is at the feet, so rootPitch topples the body about the ground point.
    p.rootPivot = {0, -5 * u, 0};
    switch (a) {
    case Anim::Idle:
    case Anim::PreviewIdle: {
        double s = wave(t);
        // Every Idle term has period 1, so frames sampled at t = i/19 loop without repeating frame
        // 0. The body dips at most 0.05u at t = 0.5.
        p.rootOffset.y = -0.05 * u * (1 - std::cos(2 * M_PI * t)) / 2;
        B[size_t(f.spine)].rz += -0.03 * s;
        B[size_t(f.head)].ry = 0.12 * std::sin(2 * M_PI * t + 1);
        B[size_t(f.armR)].rz = 0.05 * s;
        B[size_t(f.armL)].rz = -0.05 * s;
        B[size_t(f.foreR)].rz += 0.08 * s;
        if (f.cape >= 0) B[size_t(f.cape)].rz = 0.04 * s;
        break;
    }
    case Anim::Run: {
        // |cos| peaks twice per cycle, once per stride, so the height runs between -0.2u and
        // 0.05u.
        double s = wave(t), bob = std::abs(std::cos(2 * M_PI * t));
        p.rootOffset.y = 0.25 * u * bob - 0.2 * u;
        B[size_t(f.spine)].rz += -0.18;
        B[size_t(f.thighR)].rz = 0.75 * s;
        B[size_t(f.thighL)].rz = -0.75 * s;
        // The max keeps each knee bent only during half the stride, 0.6 radians out of phase with
        // the thigh, and -0.2 keeps a slight bend throughout.
        B[size_t(f.shinR)].rz = -0.7 * std::max(0.0, -std::sin(2 * M_PI * t + 0.6)) - 0.2;
        B[size_t(f.shinL)].rz = -0.7 * std::max(0.0, std::sin(2 * M_PI * t + 0.6)) - 0.2;
        B[size_t(f.armR)].rz = -0.6 * s;
        B[size_t(f.armL)].rz = 0.6 * s;
        B[size_t(f.foreR)].rz += 0.2;
        B[size_t(f.foreL)].rz += 0.4;
        if (f.cape >= 0) B[size_t(f.cape)].rz = -0.35 - 0.08 * bob;
        break;
    }
    case Anim::Melee: {
        // Wind up (raise the weapon behind), strike down and forward, recover.
        double up = ease(t / 0.4), down = ease((t - 0.4) / 0.3), back = ease((t - 0.75) / 0.25);
        double arm = 2.3 * up - 3.3 * down + 1.0 * back;
        B[size_t(f.armR)].rz = arm;
        B[size_t(f.foreR)].rz += 0.3 * up - 0.6 * down + 0.3 * back;
        B[size_t(f.spine)].ry = -0.35 * up + 0.6 * down - 0.25 * back;
        B[size_t(f.spine)].rz += 0.1 * up - 0.3 * down + 0.2 * back;
        B[size_t(f.thighR)].rz = 0.45 * down * (1 - back);
        B[size_t(f.shinR)].rz = -0.3 * down * (1 - back);
        B[size_t(f.thighL)].rz = -0.35 * down * (1 - back);
        break;
    }
    case Anim::Pain: {
        // k is 0 at t = 0 and t = 1 and reaches 1 at t = 0.5, so the flinch starts and ends in the
        // rest pose.
        double k = std::sin(M_PI * std::clamp(t, 0.0, 1.0));
        B[size_t(f.spine)].rz += 0.35 * k;
        B[size_t(f.head)].rz = 0.4 * k;
        B[size_t(f.armR)].rz = -0.5 * k;
        B[size_t(f.armL)].rz = -0.5 * k;
        B[size_t(f.armR)].rx += -0.4 * k;
        B[size_t(f.armL)].rx += 0.4 * k;
        p.rootOffset.x = -0.4 * u * k;
        break;
    }
    case Anim::Death: {
        // Knees buckle, then the body topples backwards onto the ground.
        double buckle = ease(t / 0.35), fall = ease((t - 0.2) / 0.7);
        B[size_t(f.thighR)].rz = 0.6 * buckle * (1 - fall);
        B[size_t(f.thighL)].rz = 0.5 * buckle * (1 - fall);
        B[size_t(f.shinR)].rz = -0.9 * buckle * (1 - fall);
        B[size_t(f.shinL)].rz = -0.8 * buckle * (1 - fall);
        B[size_t(f.spine)].rz += 0.3 * buckle;
        B[size_t(f.head)].rz = 0.5 * fall;
        B[size_t(f.armR)].rx = -0.12 - 1.1 * fall;
        B[size_t(f.armL)].rx = 0.12 + 1.1 * fall;
        // The weapon hand turns so the blade ends lying along the body, not standing up.
        // (A staff is already held along the body.)
        if (!caster) B[size_t(f.foreR)].rz = B[size_t(f.foreR)].rz * (1 - fall) + 1.5 * fall;
        p.rootOffset.y = -1.2 * u * buckle * (1 - fall) + 0.6 * u * fall;
        p.rootPitch = 1.5 * fall;
        if (f.cape >= 0) B[size_t(f.cape)].rz = 0.6 * fall;
        break;
    }
    case Anim::Spell: {
        // Both arms rise and thrust forward.
        double rise = ease(t / 0.45), thrust = ease((t - 0.45) / 0.25), back = ease((t - 0.8) / 0.2);
        // k rises to 1 and falls back to 0 by t = 1. At the peak the thrust takes the arms from
        // 2.6 down to 1.6.
        double k = rise * (1 - back);
        B[size_t(f.armR)].rz = 2.6 * k - 1.0 * thrust * (1 - back);
        B[size_t(f.armL)].rz = 2.6 * k - 1.0 * thrust * (1 - back);
        B[size_t(f.armR)].rx = -0.12 - 0.2 * k;
        B[size_t(f.armL)].rx = 0.12 + 0.2 * k;
        // This replaces the rest angle rather than adding to it, so a held weapon moves away from
        // its modelled place while the spell is cast.
        B[size_t(f.foreR)].rz = caster ? 0.2 : 0.5;
        B[size_t(f.foreL)].rz = 0.2;
        B[size_t(f.spine)].rz += 0.2 * rise * (1 - thrust) - 0.2 * thrust * (1 - back);
        B[size_t(f.head)].rz = 0.2 * rise * (1 - thrust);
        break;
    }
    }
    return p;
}

// --- the wolf --------------------------------------------------------------------------

struct Beast {
    Mesh mesh;
    // The bone indices from addBone, used by wolfPose.
    int body, neck, tail, legFR, legFL, legBR, legBL, lowFR, lowFL, lowBR, lowBL, jaw;
};

const UvRect kBody{0, 0, 128, 64}, kBHead{128, 0, 224, 64}, kBLeg{0, 64, 48, 96}, kBLow{48, 64, 96, 96},
    kBTail{96, 64, 160, 96}, kBJaw{160, 64, 224, 96}, kBEar{224, 0, 256, 32};

// The body is the root, at the origin. The neck carries the head, snout and ears, and the jaw
// hangs below the snout. Each leg is an upper bone at the body and a lower bone at y = -1.6,
// ending in a paw box whose bottom is at y ≈ -3.01.
Beast buildWolf() {
    Beast w;
    Mesh& m = w.mesh;
    w.body = m.addBone("body", -1, {0, 0, 0});
    w.neck = m.addBone("neck", w.body, {2.0, 0.6, 0});
    w.jaw = m.addBone("jaw", w.neck, {3.2, 0.7, 0});
    w.tail = m.addBone("tail", w.body, {-2.3, 0.6, 0});
    w.legFR = m.addBone("legFR", w.body, {1.6, -0.2, 0.55});
    w.lowFR = m.addBone("lowFR", w.legFR, {1.6, -1.6, 0.55});
    w.legFL = m.addBone("legFL", w.body, {1.6, -0.2, -0.55});
    w.lowFL = m.addBone("lowFL", w.legFL, {1.6, -1.6, -0.55});
    w.legBR = m.addBone("legBR", w.body, {-1.7, -0.1, 0.55});
    w.lowBR = m.addBone("lowBR", w.legBR, {-1.7, -1.6, 0.55});
    w.legBL = m.addBone("legBL", w.body, {-1.7, -0.1, -0.55});
    w.lowBL = m.addBone("lowBL", w.legBL, {-1.7, -1.6, -0.55});
    m.ellipsoid(w.body, {0, 0.35, 0}, {2.6, 1.05, 0.95}, kBody, 10, 7);
    m.ellipsoid(w.body, {1.5, 0.5, 0}, {1.3, 1.25, 1.05}, kBody, 8, 6); // chest and ruff
    m.ellipsoid(w.neck, {2.7, 1.15, 0}, {0.75, 0.65, 0.62}, kBHead, 8, 6);
    m.taperedBox(w.neck, 3.45, 0, 0.85, 1.25, 0.9, 0.5, 0.9, 0.42, kBJaw); // snout
    m.taperedBox(w.jaw, 3.35, 0, 0.65, 0.85, 0.8, 0.42, 0.8, 0.42, kBJaw);
    for (int s : {-1, 1}) m.cylinder(w.neck, {2.55, 1.6, s * 0.35}, {2.4, 2.25, s * 0.42}, 0.2, 0.01, kBEar, 4);
    m.cylinder(w.tail, {-2.3, 0.6, 0}, {-3.9, -0.4, 0}, 0.35, 0.12, kBTail, 6);
    // Each entry pairs a leg's two bones with the x and z of its pivots, so the boxes line up with
    // their joints.
    struct L { int up, low; double x, z; };
    for (L l : {L{w.legFR, w.lowFR, 1.6, 0.55}, L{w.legFL, w.lowFL, 1.6, -0.55}, L{w.legBR, w.lowBR, -1.7, 0.55}, L{w.legBL, w.lowBL, -1.7, -0.55}}) {
        m.taperedBox(l.up, l.x, l.z, -1.6, 0.1, 0.4, 0.35, 0.7, 0.45, kBLeg);
        m.taperedBox(l.low, l.x + 0.05, l.z, -3.0, -1.55, 0.28, 0.26, 0.36, 0.32, kBLow);
        m.box(l.low, {l.x + 0.2, -2.95, l.z}, {0.55, 0.12, 0.32}, kBLow);
    }
    return w;
}

void paintWolfSkin(Canvas& c) {
    c.fill({0.2, 0.2, 0.2});
    const Paint fur{Material::Fur, {0.36, 0.34, 0.32}}, dark{Material::Fur, {0.22, 0.2, 0.19}};
    paintRegion(c, kBody, fur, 801);
    paintRegion(c, kBHead, fur, 802);
    paintRegion(c, kBLeg, dark, 803);
    paintRegion(c, kBLow, dark, 804);
    paintRegion(c, kBTail, dark, 805);
    paintRegion(c, kBJaw, {Material::Fur, {0.45, 0.42, 0.4}}, 806);
    paintRegion(c, kBEar, dark, 807);
    // Dark back stripe and paler belly.
    c.shade(0, 0, 128, 64, [](int, int y, double& r, double& g, double& b) {
        double k = y < 12 ? 0.6 : y > 44 ? 1.35 : 1.0;
        r *= k; g *= k; b *= k;
    });
    // The eyes sit at 35% of the head's height, v = 22.4, and at u = 176 ± 6.72.
    paintFace(c, kBHead, {1.0, 0.75, 0.1}, true, false, 0.35);
    // Teeth along the snout's sides.
    cairo_t* cr = c.cr();
    // Eight small triangles, 2 pixels apart along v 20..24, are all filled at once in the tooth
    // colour.
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, kBJaw.u0 + 16 + i * 2, kBJaw.v0 + 20);
        cairo_line_to(cr, kBJaw.u0 + 17 + i * 2, kBJaw.v0 + 24);
        cairo_line_to(cr, kBJaw.u0 + 18 + i * 2, kBJaw.v0 + 20);
    }
    c.setColour({0.9, 0.88, 0.8});
    cairo_fill(cr);
}

Pose wolfPose(const Beast& w, Anim a, double t) {
    Pose p = w.mesh.restPose();
    auto& B = p.bones;
    // The pivot is at paw level, so rootRoll lays the wolf on its side about the ground.
    p.rootPivot = {0, -3, 0};
    switch (a) {
    case Anim::Idle:
    case Anim::PreviewIdle: {
        double s = wave(t);
        B[size_t(w.tail)].ry = 0.35 * s;
        B[size_t(w.neck)].rz = 0.05 * s;
        // The jaw stays between -0.1 and -0.26, so the mouth is never fully shut.
        B[size_t(w.jaw)].rz = -0.1 - 0.08 * (1 + s);
        p.rootOffset.y = 0.05 * s;
        break;
    }
    case Anim::Run: {
        double s = wave(t), c = std::cos(2 * M_PI * t);
        B[size_t(w.legFR)].rz = 0.8 * s;
        // The left legs run 0.4 radians behind the right ones, and the back legs swing opposite to
        // the front.
        B[size_t(w.legFL)].rz = 0.8 * std::sin(2 * M_PI * t + 0.4);
        B[size_t(w.legBR)].rz = -0.8 * s;
        B[size_t(w.legBL)].rz = -0.8 * std::sin(2 * M_PI * t + 0.4);
        // The max keeps each lower leg bending only during half of its leg's swing.
        B[size_t(w.lowFR)].rz = -0.5 * std::max(0.0, c);
        B[size_t(w.lowFL)].rz = -0.5 * std::max(0.0, std::cos(2 * M_PI * t + 0.4));
        B[size_t(w.lowBR)].rz = 0.5 * std::max(0.0, -c);
        B[size_t(w.lowBL)].rz = 0.5 * std::max(0.0, -std::cos(2 * M_PI * t + 0.4));
        B[size_t(w.body)].rz = 0.1 * c;
        B[size_t(w.tail)].rz = 0.3;
        B[size_t(w.neck)].rz = -0.15 - 0.1 * c;
        // |sin| peaks twice per cycle, so the body rises on each bound.
        p.rootOffset.y = 0.35 * std::abs(s);
        break;
    }
    case Anim::Melee: {
        double lunge = std::sin(M_PI * std::clamp(t, 0.0, 1.0));
        B[size_t(w.neck)].rz = -0.3 * lunge;
        B[size_t(w.jaw)].rz = -0.7 * lunge;
        B[size_t(w.legFR)].rz = 0.6 * lunge;
        B[size_t(w.legFL)].rz = 0.6 * lunge;
        B[size_t(w.legBR)].rz = -0.3 * lunge;
        B[size_t(w.legBL)].rz = -0.3 * lunge;
        p.rootOffset.x = 1.0 * lunge;
        p.rootOffset.y = 0.5 * lunge;
        break;
    }
    case Anim::Pain: {
        double k = std::sin(M_PI * std::clamp(t, 0.0, 1.0));
        B[size_t(w.neck)].rz = 0.5 * k;
        B[size_t(w.tail)].rz = -0.5 * k;
        p.rootOffset.x = -0.5 * k;
        break;
    }
    case Anim::Death: {
        double fall = ease(t / 0.8);
        // By t = 0.8 the body has rolled 1.45 radians about x and sunk 0.9.
        p.rootRoll = 1.45 * fall;
        p.rootOffset.y = -0.9 * fall;
        B[size_t(w.neck)].rz = 0.3 * fall;
        B[size_t(w.jaw)].rz = -0.4 * fall;
        for (int l : {w.legFR, w.legFL}) B[size_t(l)].rz = 0.5 * fall;
        for (int l : {w.legBR, w.legBL}) B[size_t(l)].rz = -0.5 * fall;
        break;
    }
    case Anim::Spell: {
        // A howl: head thrown back, mouth open.
        double k = std::sin(M_PI * std::clamp(t, 0.0, 1.0));
        B[size_t(w.neck)].rz = 0.9 * k;
        B[size_t(w.jaw)].rz = -0.6 * k;
        B[size_t(w.body)].rz = 0.15 * k;
        break;
    }
    }
    return p;
}

// --- frames and files ----------------------------------------------------------------

using PoseFn = std::function<Pose(Anim, double)>;

// Frame layout that combat plays: idle 0-18, run 19-38, melee 40-48, pain 49-54, death 55-67, spell 70-78.
std::vector<Md2Frame> combatFrames(const Mesh& mesh, const PoseFn& pose) {
    // The frame order gives stand 0-18, run 19-38, turn 39, attack 40-48, pain 49-54, death 55-67,
    // dead 68-69 and spell 70-78: 79 frames in all. Looping cycles sample t = i/n so they never
    // repeat their first frame, while one-shot actions include t = 1.
    std::vector<Md2Frame> frames;
    auto add = [&](const char* name, int number, Anim a, double t) {
        // Numbers below 10 get a leading zero: stand05, run12.
        frames.push_back({std::string(name) + (number < 10 ? "0" : "") + std::to_string(number), mesh.posed(pose(a, t))});
    };
    for (int i = 0; i <= 18; ++i) add("stand", i, Anim::Idle, i / 19.0);
    for (int i = 0; i < 20; ++i) add("run", i, Anim::Run, i / 20.0);
    add("turn", 0, Anim::Idle, 0);
    for (int i = 0; i <= 8; ++i) add("attack", i, Anim::Melee, i / 8.0);
    for (int i = 0; i <= 5; ++i) add("pain", i, Anim::Pain, i / 5.0);
    for (int i = 0; i <= 12; ++i) add("death", i, Anim::Death, i / 12.0);
    // Two copies of the final death pose follow.
    add("dead", 0, Anim::Death, 1.0);
    add("dead", 1, Anim::Death, 1.0);
    for (int i = 0; i <= 8; ++i) add("spell", i, Anim::Spell, i / 8.0);
    return frames;
}

// Creation previews and co-op avatars: one idle cycle of 18 frames, so that 0-17, 1-18 and 1-19 all loop.
std::vector<Md2Frame> previewFrames(const Mesh& mesh, const PoseFn& pose) {
    // All Idle terms have period 1 in t. With t = i/18, frame 18 equals frame 0 and frame 19
    // equals frame 1.
    std::vector<Md2Frame> frames;
    frames.reserve(20);
    for (int i = 0; i < 20; ++i)
        frames.push_back({std::string("stand") + (i < 10 ? "0" : "") + std::to_string(i), mesh.posed(pose(Anim::PreviewIdle, i / 18.0))});
    return frames;
}

// The model names the skin base + ".bmp" at 256 x 256. A failed write throws, naming the file.
void writeModel(const Context& ctx, const std::string& base, const Mesh& mesh, const std::vector<Md2Frame>& frames, bool mirror = false) {
    if (!writeFile(ctx.path("3d/" + base + ".md2"), md2Bytes(mesh, frames, kSkin, kSkin, base + ".bmp", mirror)))
        throw std::runtime_error("cannot write 3d/" + base + ".md2");
}

void writeFigure(const Context& ctx, const std::string& base, const FigureStyle& st, uint32_t seed, bool preview = false) {
    Figure f = buildFigure(st);
    // The lambda holds f by reference, and f outlives every call made below.
    PoseFn pose = [&f](Anim a, double t) { return figurePose(f, a, t); };
    // Figures are built with the weapon arm on +z, which is the model's left in the engine
    // (+z is left of a model facing +x): written mirrored, the weapon is in the right hand.
    writeModel(ctx, base, f.mesh, combatFrames(f.mesh, pose), true);
    Canvas skin(kSkin, kSkin);
    paintFigureSkin(skin, st, seed);
    skin.saveBmp(ctx.path("3d/" + base + ".bmp"));
    // The preview is written as base + "a" with the same mesh and mirroring, but only the idle
    // frames.
    if (preview) writeModel(ctx, base + "a", f.mesh, previewFrames(f.mesh, pose), true);
}

// --- the cast ----------------------------------------------------------------------------

FigureStyle warrior() {
    FigureStyle s;
    // The warrior has a shield, so both the rest pose and the skin keep the left forearm raised to
    // 0.9.
    s.height = 10; s.bulk = 1.12; s.head = HeadKind::Helm; s.weapon = Weapon::Sword; s.shield = true; s.cape = true;
    s.torso = {Material::Metal, {0.55, 0.55, 0.6}}; s.arms = {Material::Metal, {0.5, 0.5, 0.55}}; s.legs = {Material::Leather, {0.32, 0.22, 0.14}};
    s.headgear = {Material::Metal, {0.6, 0.6, 0.66}}; s.capePaint = {Material::Cloth, {0.55, 0.06, 0.05}}; s.accent = {Material::Leather, {0.3, 0.18, 0.1}};
    return s;
}
FigureStyle mage() {
    FigureStyle s;
    // The Staff counts as a caster weapon, so the forearm rests at 0.45 and its Death frames do
    // not turn the hand.
    s.height = 10; s.bulk = 0.9; s.head = HeadKind::WizardHat; s.weapon = Weapon::Staff; s.skirt = true;
    s.torso = {Material::Cloth, {0.16, 0.2, 0.55}}; s.arms = {Material::Cloth, {0.16, 0.2, 0.55}}; s.legs = {Material::Cloth, {0.12, 0.14, 0.35}};
    s.headgear = {Material::Cloth, {0.14, 0.17, 0.48}}; s.weaponPaint = {Material::Metal, {0.4, 0.7, 1.0}}; s.accent = {Material::Cloth, {0.75, 0.72, 0.68}};
    s.eyes = {0.3, 0.5, 0.3};
    return s;
}
FigureStyle ranger() {
    FigureStyle s;
    s.height = 10; s.bulk = 0.95; s.head = HeadKind::Hood; s.weapon = Weapon::Bow; s.cape = true;
    s.torso = {Material::Leather, {0.22, 0.35, 0.16}}; s.arms = {Material::Leather, {0.3, 0.24, 0.14}}; s.legs = {Material::Leather, {0.28, 0.22, 0.14}};
    s.headgear = {Material::Cloth, {0.18, 0.3, 0.14}}; s.capePaint = {Material::Cloth, {0.16, 0.26, 0.12}}; s.accent = {Material::Leather, {0.35, 0.22, 0.12}};
    s.eyes = {0.3, 0.25, 0.15};
    return s;
}
FigureStyle skeleton() {
    FigureStyle s;
    s.height = 10; s.bulk = 0.62; s.head = HeadKind::Skull; s.weapon = Weapon::Sword; s.shield = true;
    s.torso = {Material::Bone, {0.82, 0.78, 0.66}}; s.arms = {Material::Bone, {0.8, 0.76, 0.64}}; s.legs = {Material::Bone, {0.8, 0.76, 0.64}};
    s.skin = {Material::Bone, {0.85, 0.8, 0.68}}; s.headgear = {Material::Wood, {0.35, 0.25, 0.15}}; s.weaponPaint = {Material::Metal, {0.5, 0.38, 0.28}};
    s.accent = {Material::Bone, {0.6, 0.56, 0.46}}; s.capePaint = {Material::Cloth, {0.3, 0.3, 0.25}}; s.glowingEyes = true;
    return s;
}
FigureStyle goblin() {
    FigureStyle s;
    // A unit of 0.7 scales the whole body, and headSize 1.35 enlarges only the head.
    s.height = 7; s.bulk = 1.05; s.headSize = 1.35; s.armLength = 1.15; s.head = HeadKind::Goblin; s.weapon = Weapon::Axe; s.hunched = true;
    s.torso = {Material::Leather, {0.38, 0.26, 0.14}}; s.arms = {Material::Skin, {0.35, 0.5, 0.2}}; s.legs = {Material::Leather, {0.3, 0.2, 0.12}};
    s.skin = {Material::Skin, {0.38, 0.55, 0.22}}; s.weaponPaint = {Material::Metal, {0.55, 0.5, 0.45}}; s.accent = {Material::Leather, {0.25, 0.16, 0.08}};
    s.eyes = {1.0, 0.85, 0.1}; s.glowingEyes = true;
    return s;
}
FigureStyle shaman() {
    // The shaman starts from the goblin, keeping its head, skin, eyes, hunch and arm length.
    FigureStyle s = goblin();
    s.height = 7.5; s.weapon = Weapon::Staff; s.skirt = true;
    s.torso = {Material::Cloth, {0.45, 0.12, 0.35}}; s.legs = {Material::Cloth, {0.3, 0.1, 0.25}};
    s.weaponPaint = {Material::Bone, {0.9, 0.35, 0.95}}; s.eyes = {0.9, 0.3, 1.0};
    return s;
}
FigureStyle troll() {
    FigureStyle s;
    s.height = 15; s.bulk = 1.55; s.armLength = 1.35; s.headSize = 0.85; s.head = HeadKind::Troll; s.weapon = Weapon::Club; s.hunched = true;
    s.torso = {Material::Skin, {0.42, 0.46, 0.36}}; s.arms = {Material::Skin, {0.42, 0.46, 0.36}}; s.legs = {Material::Fur, {0.35, 0.27, 0.18}};
    s.skin = {Material::Skin, {0.45, 0.5, 0.38}}; s.accent = {Material::Leather, {0.28, 0.2, 0.12}}; s.eyes = {1.0, 0.4, 0.1}; s.glowingEyes = true;
    return s;
}
FigureStyle wraithLord() {
    FigureStyle s;
    s.height = 14; s.bulk = 1.2; s.head = HeadKind::HornedHelm; s.weapon = Weapon::Greatsword; s.cape = true;
    s.torso = {Material::Metal, {0.2, 0.2, 0.24}}; s.arms = {Material::Metal, {0.2, 0.2, 0.24}}; s.legs = {Material::Metal, {0.16, 0.16, 0.2}};
    s.headgear = {Material::Metal, {0.22, 0.2, 0.24}}; s.capePaint = {Material::Cloth, {0.25, 0.02, 0.05}}; s.skin = {Material::Dark, {0.1, 0.08, 0.1}};
    // Cold pale steel: the wraith is drawn as a ghost (added to the picture), where a reddish
    // greatsword read as a red bar standing beside it.
    s.weaponPaint = {Material::Metal, {0.5, 0.58, 0.7}}; s.accent = {Material::Gold, {0.6, 0.45, 0.15}}; s.eyes = {1.0, 0.15, 0.1}; s.glowingEyes = true;
    return s;
}
// A grave-eater of the deep diggings: gaunt, grey, long-armed and bare-handed.
FigureStyle ghoul() {
    FigureStyle s;
    // With a Skull head this figure gets the ribs, sockets and jaw teeth, and Weapon::None gives
    // it the caster's rest angles.
    s.height = 9; s.bulk = 0.72; s.armLength = 1.4; s.headSize = 1.05; s.head = HeadKind::Skull; s.weapon = Weapon::None; s.hunched = true;
    s.torso = {Material::Skin, {0.46, 0.5, 0.44}}; s.arms = {Material::Skin, {0.44, 0.48, 0.42}}; s.legs = {Material::Cloth, {0.22, 0.2, 0.16}};
    s.skin = {Material::Skin, {0.5, 0.54, 0.46}}; s.accent = {Material::Cloth, {0.26, 0.22, 0.16}}; s.eyes = {0.55, 1.0, 0.35}; s.glowingEyes = true;
    return s;
}
// Wenna, the hermit of the diggings: a green hood and a long grey-green robe, as her portrait.
FigureStyle hermit() {
    FigureStyle s;
    s.height = 9.5; s.bulk = 0.85; s.head = HeadKind::Hood; s.weapon = Weapon::Staff; s.skirt = true; s.hunched = true;
    s.torso = {Material::Cloth, {0.2, 0.3, 0.2}}; s.arms = {Material::Cloth, {0.2, 0.3, 0.2}}; s.legs = {Material::Cloth, {0.16, 0.22, 0.16}};
    s.headgear = {Material::Cloth, {0.14, 0.3, 0.16}}; s.skin = {Material::Skin, {0.7, 0.72, 0.6}};
    s.weaponPaint = {Material::Wood, {0.35, 0.25, 0.15}}; s.accent = {Material::Cloth, {0.5, 0.5, 0.45}}; s.eyes = {0.3, 0.55, 0.3};
    return s;
}
FigureStyle villager() {
    FigureStyle s;
    s.weapon = Weapon::None; s.skirt = true;
    s.torso = {Material::Cloth, {0.5, 0.4, 0.25}}; s.arms = {Material::Cloth, {0.5, 0.4, 0.25}}; s.legs = {Material::Cloth, {0.35, 0.28, 0.18}};
    s.accent = {Material::Leather, {0.35, 0.24, 0.14}};
    return s;
}
// The village's people, dressed as their portraits show them.
FigureStyle elder() {  // Maren: a white-bearded elder in a grey-violet robe, with a staff
    // The elder is the villager with a staff and new colours; hair and beard are set, so both are
    // painted.
    FigureStyle s = villager();
    s.weapon = Weapon::Staff; s.bulk = 0.95;
    s.torso = {Material::Cloth, {0.35, 0.3, 0.45}}; s.arms = s.torso; s.legs = {Material::Cloth, {0.28, 0.24, 0.36}};
    s.weaponPaint = {Material::Wood, {0.5, 0.36, 0.2}};
    s.hair = Rgb{0.85, 0.85, 0.82}; s.beard = Rgb{0.88, 0.88, 0.85};
    return s;
}
FigureStyle priestess() {  // Ilse: white robes, fair hair and a golden circlet
    FigureStyle s = villager();
    s.bulk = 0.88;
    s.torso = {Material::Cloth, {0.85, 0.82, 0.75}}; s.arms = s.torso; s.legs = {Material::Cloth, {0.8, 0.78, 0.72}};
    s.accent = {Material::Leather, {0.6, 0.5, 0.3}};
    s.hair = Rgb{0.9, 0.8, 0.5}; s.circlet = true; s.eyes = {0.3, 0.5, 0.7};
    return s;
}
FigureStyle merchant() {  // Oswin: a magenta hat and coat, a moustache
    FigureStyle s = villager();
    // The Hat head takes the human hair bands, and the moustache takes the hair colour.
    s.head = HeadKind::Hat; s.skirt = false; s.bulk = 1.1;
    s.torso = {Material::Cloth, {0.45, 0.1, 0.3}}; s.arms = s.torso; s.legs = {Material::Leather, {0.3, 0.22, 0.12}};
    s.headgear = {Material::Cloth, {0.5, 0.15, 0.35}}; s.skin = {Material::Skin, {0.75, 0.55, 0.4}};
    s.hair = Rgb{0.25, 0.15, 0.08}; s.moustache = true;
    return s;
}
FigureStyle hunter() {  // Brann: a green hood and cloak over leathers, a bow
    FigureStyle s;
    s.head = HeadKind::Hood; s.weapon = Weapon::Bow; s.cape = true;
    s.torso = {Material::Leather, {0.3, 0.25, 0.15}}; s.arms = {Material::Leather, {0.32, 0.24, 0.14}}; s.legs = {Material::Leather, {0.26, 0.2, 0.12}};
    s.headgear = {Material::Cloth, {0.2, 0.32, 0.15}}; s.capePaint = {Material::Cloth, {0.18, 0.28, 0.13}};
    s.skin = {Material::Skin, {0.75, 0.55, 0.4}}; s.eyes = {0.3, 0.25, 0.12};
    return s;
}
FigureStyle smith() {  // Hadda: bald and bearded, bare arms, a leather apron and a hammer
    FigureStyle s;
    s.weapon = Weapon::Club; s.bulk = 1.18;
    s.skin = {Material::Skin, {0.75, 0.55, 0.4}};
    s.torso = {Material::Leather, {0.4, 0.28, 0.16}}; s.arms = {Material::Skin, {0.75, 0.55, 0.4}}; s.legs = {Material::Leather, {0.3, 0.2, 0.12}};
    // The hair is the skin colour, so the hair bands vanish into the scalp and the head reads as
    // bald.
    s.hair = Rgb{0.75, 0.55, 0.4}; s.beard = Rgb{0.2, 0.12, 0.08};
    return s;
}
FigureStyle guard() {
    FigureStyle s;
    s.head = HeadKind::Helm; s.weapon = Weapon::Spear; s.shield = true; s.bulk = 1.05;
    s.torso = {Material::Metal, {0.45, 0.45, 0.5}}; s.arms = {Material::Cloth, {0.2, 0.25, 0.5}}; s.legs = {Material::Leather, {0.3, 0.22, 0.15}};
    s.capePaint = {Material::Cloth, {0.15, 0.2, 0.5}};
    return s;
}

// --- props -------------------------------------------------------------------------------

struct Prop {
    Mesh mesh;
    std::function<void(Canvas&)> paint;
    // With no pose function, writeProp writes frames copies of the rest pose.
    std::function<Pose(int)> pose; // nullptr: one frame
    int frames = 1;
};

// Moves every vertex by noise of its position (duplicates at seams move together).
void roughen(Mesh& m, double amount, uint32_t seed) {
    // Positions are changed in place through the const reference from vertices(). Each vertex
    // moves away from the origin, along a direction with y weighted by 0.6, by noise in ±0.5 *
    // amount. Seam duplicates share a position and so move together. A vertex at the origin moves
    // along +y.
    auto& verts = const_cast<std::vector<Mesh::Vertex>&>(m.vertices());
    for (auto& v : verts) {
        double n = fbm(v.p.x * 0.4 + 50, v.p.z * 0.4 + v.p.y * 0.3 + 50, seed, 3) - 0.5;
        Vec3 dir = normalise(Vec3{v.p.x, v.p.y * 0.6, v.p.z});
        v.p = v.p + dir * (n * amount);
    }
}

// The four quadrants of the 256 x 256 skin.
const UvRect kA{0, 0, 128, 128}, kB{128, 0, 256, 128}, kC{0, 128, 128, 256}, kD{128, 128, 256, 256};

Prop tree() {
    Prop p;
    int b = p.mesh.addBone("trunk", -1, {0, 0, 0});
    // After this shift the trunk runs from y = -16 to 4, and the four tiers start at y = -2, 1.7,
    // 5.4 and 9.1 with radii 7, 5.6, 4.2 and 2.8. Each tier's tip radius of 0 gets no cap.
    p.mesh.setTransform(translation({0, -2, 0})); // centred on the origin like every model
    // Forests stand a hundred of these in view: few sides, and tiers that end in a point
    // (no cap at the top). The lowest boughs hang 14 above the base, over the head of a
    // player walking up to the trunk even on a small tree: a bough at body height lifted
    // the player up the tree's side and wedged him in it.
    p.mesh.cylinder(b, {0, -14, 0}, {0, 6, 0}, 1.6, 0.8, kA, 6);
    for (int i = 0; i < 4; ++i) {
        double y = 0 + i * 3.7, r = 7.0 - i * 1.4;
        p.mesh.cylinder(b, {0, y, 0}, {0, y + 7.0, 0}, r, 0, kB, 8);
    }
    p.mesh.setTransform(tv::assets::Mat{});
    // Roughening runs after the transform is reset and uses the shifted positions.
    roughen(p.mesh, 0.8, 901);
    p.paint = [](Canvas& c) {
        paintRegion(c, kA, {Material::Wood, {0.32, 0.22, 0.14}}, 902);
        paintRegion(c, kB, {Material::Leaf, {0.1, 0.28, 0.12}}, 903);
    };
    return p;
}

Prop rock() {
    Prop p;
    int b = p.mesh.addBone("rock", -1, {0, 0, 0});
    p.mesh.ellipsoid(b, {0, 0, 0}, {4, 2.8, 3.3}, kA, 12, 8);
    roughen(p.mesh, 2.0, 911);
    p.paint = [](Canvas& c) {
        paintRegion(c, kA, {Material::Stone, {0.45, 0.43, 0.4}}, 912);
        // Only the top 40 rows of kA, the region near the rock's top pole, can get moss, and only
        // where the noise exceeds 0.55.
        c.shade(0, 0, 128, 40, [](int x, int y, double& r, double& g, double& bb) {
            double n = fbm(x / 8.0, y / 8.0, 913, 3);
            if (n > 0.55) { r = r * 0.5 + 0.12; g = g * 0.5 + 0.22; bb = bb * 0.5 + 0.1; } // moss on top
        });
    };
    return p;
}

void planks(Canvas& c, UvRect r, Rgb wood, int count, bool bands) {
    // The seed comes from the rectangle's position, so different regions get different grain.
    paintRegion(c, r, {Material::Wood, wood}, uint32_t(r.u0 * 7 + r.v0));
    cairo_t* cr = c.cr();
    double h = (r.v1 - r.v0) / count;
    for (int i = 1; i < count; ++i) {
        cairo_rectangle(cr, r.u0, r.v0 + i * h - 1, r.u1 - r.u0, 2);
        c.setColour({0.08, 0.05, 0.03});
        cairo_fill(cr);
    }
    if (bands) {
        for (double f : {0.12, 0.88}) {
            cairo_rectangle(cr, r.u0 + (r.u1 - r.u0) * f - 4, r.v0, 8, r.v1 - r.v0);
            c.setColour({0.25, 0.25, 0.27});
            cairo_fill(cr);
        }
    }
}

Prop crate() {
    Prop p;
    int b = p.mesh.addBone("crate", -1, {0, 0, 0});
    // On kA each side face is 32 pixels wide and the sides fill v 0..96, which is where the frame
    // and the diagonal brace of each face below are drawn.
    p.mesh.box(b, {0, 0, 0}, {5, 5, 5}, kA);
    p.paint = [](Canvas& c) {
        planks(c, kA, {0.55, 0.4, 0.22}, 4, false);
        cairo_t* cr = c.cr();
        for (int f = 0; f < 4; ++f) {
            double x0 = f * 32;
            cairo_rectangle(cr, x0 + 1, 1, 30, 94);
            c.setColour({0.3, 0.2, 0.1});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_move_to(cr, x0 + 2, 94);
            cairo_line_to(cr, x0 + 30, 2);
            cairo_stroke(cr);
        }
    };
    return p;
}

Prop barrel() {
    Prop p;
    int b = p.mesh.addBone("barrel", -1, {0, 0, 0});
    // Two frusta meet at a 2.3 bulge at y = 0. Both use kA, and their sides fill v 0..102.4, so
    // the 12 stave lines, one per side, reach v 102.
    p.mesh.cylinder(b, {0, -2.8, 0}, {0, 0, 0}, 1.9, 2.3, kA, 12);
    p.mesh.cylinder(b, {0, 0, 0}, {0, 2.8, 0}, 2.3, 1.9, kA, 12);
    p.paint = [](Canvas& c) {
        paintRegion(c, kA, {Material::Wood, {0.45, 0.3, 0.16}}, 921);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 12; ++i) {
            cairo_rectangle(cr, i * 128.0 / 12, 0, 1.5, 102);
            c.setColour({0.12, 0.07, 0.03});
            cairo_fill(cr);
        }
        for (double y : {12.0, 88.0}) {
            cairo_rectangle(cr, 0, y, 128, 7);
            c.setColour({0.3, 0.3, 0.32});
            cairo_fill(cr);
        }
    };
    return p;
}

Prop pillar() {
    Prop p;
    int b = p.mesh.addBone("pillar", -1, {0, 0, 0});
    // The base spans y -10..-8.4, the shaft -8.4..8.4 and the capital 8.4..10, so the parts meet
    // without gaps.
    p.mesh.box(b, {0, -9.2, 0}, {4.4, 1.6, 4.4}, kB);
    p.mesh.cylinder(b, {0, -8.4, 0}, {0, 8.4, 0}, 1.6, 1.4, kA, 12);
    p.mesh.box(b, {0, 9.2, 0}, {4.2, 1.6, 4.2}, kB);
    p.paint = [](Canvas& c) {
        paintRegion(c, kA, {Material::Stone, {0.55, 0.52, 0.48}}, 931);
        paintRegion(c, kB, {Material::Stone, {0.5, 0.47, 0.43}}, 932);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 12; ++i) {
            cairo_rectangle(cr, i * 128.0 / 12 + 4, 0, 2, 102);
            c.setColour({0.2, 0.19, 0.17});
            cairo_fill(cr);
        }
    };
    return p;
}

Prop torch() {
    Prop p;
    int b = p.mesh.addBone("torch", -1, {0, 0, 0});
    // The flame bone's pivot is at the base of the flames, so ry spins them about the torch's
    // axis.
    int fl = p.mesh.addBone("flame", b, {0, 2.4, 0});
    p.mesh.cylinder(b, {0, -3, 0}, {0, 2.2, 0}, 0.2, 0.32, kA, 6);
    p.mesh.cylinder(b, {0, 1.6, 0}, {0, 2.5, 0}, 0.42, 0.5, kC, 6);
    // There are three quads at 60-degree steps, all crossing the axis. Each narrows from 1.6 wide
    // at y 2.4 to 0.32 at y 4.6.
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        Vec3 d{std::cos(a) * 0.8, 0, std::sin(a) * 0.8};
        p.mesh.quad(fl, Vec3{0, 2.4, 0} - d, Vec3{0, 2.4, 0} + d, Vec3{0, 4.6, 0} + d * 0.2, Vec3{0, 4.6, 0} - d * 0.2, kB);
    }
    // Turning by pi/3 maps the three quads onto themselves, and 8 frames of pi/12 add up to 2pi/3;
    // the rz sway has a period of 8. So frame 8 would equal frame 0, and the loop closes.
    p.frames = 8;
    p.pose = [b, fl](int f) {
        Pose ps;
        ps.bones.resize(2);
        (void)b;
        ps.bones[size_t(fl)].ry = f * M_PI / 12;
        ps.bones[size_t(fl)].rz = 0.08 * std::sin(f * M_PI / 4);
        return ps;
    };
    p.paint = [](Canvas& c) {
        paintRegion(c, kA, {Material::Wood, {0.35, 0.22, 0.12}}, 941);
        paintRegion(c, kB, {Material::Flame, {1, 0.6, 0.1}}, 942);
        paintRegion(c, kC, {Material::Metal, {0.3, 0.28, 0.26}}, 943);
    };
    return p;
}

Prop door() {
    Prop p;
    int frame = p.mesh.addBone("frame", -1, {0, 0, 0});
    // The pivot sits on the leaf's -z edge, which spans z -3.6..3.6, so ry swings it about that
    // edge like a hinge.
    int leaf = p.mesh.addBone("leaf", frame, {0, 0, -3.6});
    // Frame posts and lintel; the leaf hinges on the -z post and swings open.
    p.mesh.box(frame, {0, 0, -4.1}, {1.2, 14, 1}, kC);
    p.mesh.box(frame, {0, 0, 4.1}, {1.2, 14, 1}, kC);
    p.mesh.box(frame, {0, 7.5, 0}, {1.2, 1, 9.2}, kC);
    p.mesh.box(leaf, {0, -0.5, 0}, {0.5, 13, 7.2}, kA);
    p.frames = 11;
    p.pose = [leaf](int f) {
        Pose ps;
        ps.bones.resize(2);
        // Eased over f/10, the leaf is fully open, at 1.7 radians, at frame 10.
        ps.bones[size_t(leaf)].ry = -ease(f / 10.0) * 1.7;
        return ps;
    };
    p.paint = [](Canvas& c) {
        planks(c, kA, {0.4, 0.27, 0.15}, 1, true);
        cairo_t* cr = c.cr();
        for (int i = 1; i < 6; ++i) {
            // Five grooves at 128/24 spacing fall within the first 32 pixels of kA, the leaf's
            // front face, and the handle at (26, 50) sits beside them.
            cairo_rectangle(cr, i * 128.0 / 24, 0, 1.5, 96);
            c.setColour({0.1, 0.06, 0.03});
            cairo_fill(cr);
        }
        cairo_arc(cr, 26, 50, 3, 0, 2 * M_PI);
        c.setColour({0.7, 0.6, 0.3});
        cairo_fill(cr);
        paintRegion(c, kC, {Material::Stone, {0.45, 0.42, 0.4}}, 951);
    };
    return p;
}

Prop chest() {
    Prop p;
    int body = p.mesh.addBone("body", -1, {0, 0, 0});
    // The pivot is at the body's back top edge (x -1.6, y 0.8), so a positive rz lifts the lid's
    // front.
    int lid = p.mesh.addBone("lid", body, {-1.6, 0.8, 0});
    p.mesh.box(body, {0, -0.7, 0}, {3.2, 3.0, 5.0}, kA);
    p.mesh.box(lid, {0, 1.3, 0}, {3.3, 1.0, 5.1}, kB);
    p.frames = 11;
    p.pose = [lid](int f) {
        Pose ps;
        ps.bones.resize(2);
        ps.bones[size_t(lid)].rz = ease(f / 10.0) * 1.9;
        return ps;
    };
    p.paint = [](Canvas& c) {
        planks(c, kA, {0.42, 0.25, 0.12}, 3, true);
        planks(c, kB, {0.42, 0.25, 0.12}, 2, true);
        cairo_t* cr = c.cr();
        // u 12..22 lies inside the front face, u 0..32 of kB, near its top.
        cairo_rectangle(cr, 12, 2, 10, 14);
        c.setColour({0.85, 0.7, 0.3});
        cairo_fill(cr);
    };
    return p;
}

void writeProp(const Context& ctx, const std::string& base, const Prop& p) {
    std::vector<Md2Frame> frames;
    for (int f = 0; f < p.frames; ++f) {
        Pose ps = p.pose ? p.pose(f) : p.mesh.restPose();
        // Pads or trims the pose to one entry per bone before posing.
        ps.bones.resize(p.mesh.boneCount());
        frames.push_back({std::string("frame") + (f < 10 ? "0" : "") + std::to_string(f), p.mesh.posed(ps)});
    }
    writeModel(ctx, base, p.mesh, frames);
    Canvas skin(kSkin, kSkin);
    skin.fill({0.2, 0.2, 0.2});
    // The grey fill shows wherever the prop's paint leaves pixels untouched.
    p.paint(skin);
    skin.saveBmp(ctx.path("3d/" + base + ".bmp"));
}

} // namespace

void addModelJobs(std::vector<Job>& jobs) {
    // Each figure gets its own seed, so no two skins share noise. Only the heroes also get preview
    // models.
    jobs.push_back({"hero models", 3, [](const Context& ctx) {
        writeFigure(ctx, "war", warrior(), 1001, true);
        writeFigure(ctx, "mag", mage(), 1002, true);
        writeFigure(ctx, "ran", ranger(), 1003, true);
    }});
    jobs.push_back({"enemy models", 4, [](const Context& ctx) {
        writeFigure(ctx, "skeleton", skeleton(), 1101);
        writeFigure(ctx, "goblin", goblin(), 1102);
        writeFigure(ctx, "shaman", shaman(), 1103);
        writeFigure(ctx, "troll", troll(), 1104);
        writeFigure(ctx, "wraith", wraithLord(), 1105);
        writeFigure(ctx, "villager", villager(), 1106);
        writeFigure(ctx, "guard", guard(), 1107);
        writeFigure(ctx, "elder", elder(), 1108);
        writeFigure(ctx, "priestess", priestess(), 1109);
        writeFigure(ctx, "merchant", merchant(), 1110);
        writeFigure(ctx, "hunter", hunter(), 1111);
        writeFigure(ctx, "smith", smith(), 1112);
        writeFigure(ctx, "ghoul", ghoul(), 1113);
        writeFigure(ctx, "hermit", hermit(), 1114);
        Beast w = buildWolf();
        // The lambda holds w by reference, and w outlives the combatFrames call.
        PoseFn pose = [&w](Anim a, double t) { return wolfPose(w, a, t); };
        writeModel(ctx, "wolf", w.mesh, combatFrames(w.mesh, pose));
        Canvas skin(kSkin, kSkin);
        paintWolfSkin(skin);
        skin.saveBmp(ctx.path("3d/wolf.bmp"));
    }});
    jobs.push_back({"prop models", 2, [](const Context& ctx) {
        writeProp(ctx, "tree", tree());
        writeProp(ctx, "rock", rock());
        writeProp(ctx, "crate", crate());
        writeProp(ctx, "barrel", barrel());
        writeProp(ctx, "pillar", pillar());
        writeProp(ctx, "torch", torch());
        writeProp(ctx, "door", door());
        writeProp(ctx, "chest", chest());
    }});
}

} // namespace tv::assets
