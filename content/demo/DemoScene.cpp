/*
 * Registers a scene builder that makes the 3D world, then the music, then the controls. Two small
 * components animate the result every frame: one turns and bobs the object it sits on, the other
 * drives the sky and the glowing ring. The controls act through listeners that hold the world or a
 * text element, so a click reaches the render settings, the quality level or the status line
 * directly.
 */
#include "content/demo/DemoScene.h"

#include <cmath>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Instruments.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace content {

namespace {

// Turns its object slowly about the vertical axis and bobs it.
class Spin : public Component {
public:
    float degreesPerSecond = 30.f;
    float bob = 0.f;
    // The resting position is read once here, so an object must be placed before its first frame.
    // A later move from outside is overwritten by the next Update.
    void Start() override { base_ = transform().LocalPosition(); }
    void Update() override {
        t_ += world().DeltaTime();
        // Scaled by frame time, so the default 30 degrees per second gives a full turn in 12
        // seconds at any frame rate.
        transform().Rotate(Vec3::Up(), degreesPerSecond * world().DeltaTime());
        // The offset is added to the resting position, not to the current one, so errors can't add
        // up and the object can't wander. With bob = 0.4 it swings 0.4 up and down about every 3.1
        // seconds; with bob = 0 it stays at rest height.
        transform().SetLocalPosition(base_ + Vec3{0, std::sin(t_ * 2.f) * bob, 0});
    }

private:
    Vec3 base_;
    float t_ = 0.f;
};

// Keeps the sky turning and the rail's glowing ring pulsing.
class DemoDirector : public Component {
public:
    // Borrowed, not owned; while it is null the pulse is skipped and only the sky turns.
    LineStrip* ring = nullptr;
    void Update() override {
        t_ += world().DeltaTime();
        if (auto& sky = world().Get<RenderSettings>().SkyMaterial()) sky->SetFloat("_Rotation", t_ * 2.f);
        if (ring) {
            // The factor runs between 0.5 and 1, so the ring never goes dark: green, for one,
            // swings between 0.45 and 0.9. Alpha stays at 1 and the dimming is done in the colour
            // alone.
            float pulse = 0.75f + 0.25f * std::sin(t_ * 3.f);
            ring->SetColor(Color(0.3f * pulse, 0.9f * pulse, 1.f * pulse, 1.f));
        }
    }

private:
    float t_ = 0.f;
};

// Mesh and material are taken by value and moved into the renderer. The object comes back so that
// callers can tilt it or add a Spin.
GameObject& MeshObject(World& w, const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position) {
    GameObject& g = w.CreateObject(name);
    g.transform().SetPosition(position);
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetMaterial(std::move(material));
    return g;
}

// Each call makes a new material, so recolouring one object leaves the others as they are.
MaterialPtr Lit(Color c) {
    auto m = Material::Create("Lit");
    m->SetMainColor(c);
    return m;
}

void BuildWorld(World& w) {
    auto& settings = w.Get<RenderSettings>();
    settings.SetFogEnabled(true);
    settings.SetFogColor(Color::Hex(0x1a2444));
    settings.SetFogStart(20.f);
    settings.SetFogEnd(140.f);
    settings.SetAmbientColor(Color::Hex(0x39405a));
    settings.SetSkyMaterial(
        RenderSettings::CreateSkyMaterial(Color::Hex(0x050818), Color::Hex(0x1a2444), Color::Hex(0x0a0d1a), 0.6f));

    GameObject& cam = w.CreateObject("Camera");
    cam.transform().SetPosition({0, 7, -12});
    cam.transform().LookAt({0, 2, 9});
    auto& camera = cam.AddComponent<Camera>();
    camera.SetFarClip(400.f);

    GameObject& sun = w.CreateObject("Moonlight");
    sun.transform().SetRotation(Quat::Euler(50, -30, 0));
    auto& light = sun.AddComponent<Light>();
    light.SetType(Light::Type::Directional);
    light.SetColor(Color::Hex(0xc8d4ff));
    light.SetIntensity(1.1f);

    GameObject& lamp = w.CreateObject("Lamp");
    lamp.transform().SetPosition({-6, 4, 2});
    auto& point = lamp.AddComponent<Light>();
    point.SetType(Light::Type::Point);
    point.SetColor(Color::Hex(0xff9a3c));
    point.SetIntensity(2.f);
    point.SetRange(18.f);

    // Ground and a field of towers fading into the fog.
    MeshObject(w, "Ground", MeshFactory::Plane(400, 400, 1), Lit(Color::Hex(0x1c2230)), {0, -2, 60});
    std::vector<MeshFactory::Part> towers;
    // The parts below hold only the raw pointer to this box, so this handle has to live until
    // Merge has run.
    MeshPtr unitBox = MeshFactory::Box();
    // The same field every time, from a generator of its own: the game's seeded source is left alone.
    std::mt19937 dice(11);
    // All draws come from the one generator, so their order is part of the layout: adding,
    // removing or swapping a call changes every tower after it.
    auto range = [&dice](float low, float high) { return std::uniform_real_distribution<float>(low, high)(dice); };
    for (int i = 0; i < 160; ++i) {
        float x = range(-120.f, 120.f), z = range(15.f, 220.f);
        // Keeps a lane 24 wide open in front of the camera up to z = 40, so the show pieces aren't
        // hidden. A rejected spot isn't drawn again, so the field may hold fewer than 160 towers,
        // and it takes no height or colour from the generator.
        if (std::fabs(x) < 12.f && z < 40.f) continue;
        float h = range(4.f, 30.f);
        Color c = range(0.f, 1.f) < 0.15f ? Color::Hex(0xffd27a) : Color::White();  // a few lit towers
        // The ground lies at y = -2, so the centre goes half a height above that: a tower with h =
        // 10 is centred at 3 and reaches from -2 to 8.
        towers.push_back({unitBox.get(), Mat4::TRS({x, h * 0.5f - 2.f, z}, Quat::Identity(), {4, h, 4}), c});
    }
    // The whole field becomes one mesh on one object with one material; the lit towers differ only
    // by the colour given with their part.
    MeshObject(w, "Towers", MeshFactory::Merge(towers), Lit(Color::Hex(0x3a4660)), {0, 0, 0});

    // The show pieces.
    auto& rock = MeshObject(w, "Rock", MeshFactory::Rock(1.6f, 7, 3, 0.35f), Lit(Color::Hex(0x8a7a6a)), {-5, 2, 4});
    rock.AddComponent<Spin>().bob = 0.4f;
    auto& ball = MeshObject(w, "Sphere", MeshFactory::UvSphere(1.3f), Lit(Color::Hex(0x4aa3ff)), {0, 2, 6});
    ball.AddComponent<Spin>().bob = 0.6f;
    auto& torus = MeshObject(w, "Torus", MeshFactory::Torus(1.6f, 0.35f), Lit(Color::Hex(0xffb347)), {5, 2.5f, 4});
    torus.transform().SetRotation(Quat::Euler(70, 0, 0));
    torus.AddComponent<Spin>().degreesPerSecond = 60.f;
    MeshObject(w, "Cone", MeshFactory::Cone(1.f, 2.5f), Lit(Color::Hex(0xe05a5a)), {9, 0.5f, 10});
    MeshObject(w, "Cylinder", MeshFactory::Cylinder(0.9f, 3.f), Lit(Color::Hex(0x6ad18a)), {-9, 0.8f, 10});

    // A glowing ring, like the rail, and a zig-zag strip.
    GameObject& ringObj = w.CreateObject("Ring");
    auto& ring = ringObj.AddComponent<LineStrip>();
    ring.SetMaterial(Material::Create("Additive"));
    ring.SetWidth(0.35f);
    ring.SetLoop(true);
    ring.SetPointCount(64);
    for (int i = 0; i < 64; ++i) {
        // The circle is divided by 64, not 63, so the last point stops one step short of the
        // first, at about 354 degrees. SetLoop closes that gap; without it the ring would stay
        // open.
        float a = static_cast<float>(i) / 64.f * 6.2831853f;
        ring.SetPosition(i, {std::cos(a) * 12.f, 0.2f, 8.f + std::sin(a) * 12.f});
    }
    GameObject& zig = w.CreateObject("Zigzag");
    auto& strip = zig.AddComponent<LineStrip>();
    strip.SetMaterial(Material::Create("Additive"));
    strip.SetWidths(0.5f, 0.1f);
    strip.SetColors(Color::Hex(0xff4fd8), Color::Hex(0x4f7bff, 0.2f));
    strip.SetPointCount(12);
    // Points run from x = -11 to x = 11 in steps of 2, with even ones at height 5 and odd ones at
    // 6.2.
    for (int i = 0; i < 12; ++i) strip.SetPosition(i, {-11.f + 2.f * static_cast<float>(i), 5.f + (i % 2 ? 1.2f : 0.f), 14.f});

    // A fountain of glowing sparks and a slow ember drift.
    GameObject& fountain = w.CreateObject("Sparks");
    fountain.transform().SetPosition({0, 0.2f, 8});
    fountain.transform().SetRotation(Quat::Euler(-90, 0, 0));
    auto& sparks = fountain.AddComponent<ParticleEmitter>();
    sparks.SetShape(ParticleEmitter::Shape::Cone);
    sparks.SetConeAngle(18.f);
    sparks.SetRate(90.f);
    sparks.SetStartSpeed(6.f, 9.f);
    sparks.SetStartLifetime(0.8f, 1.4f);
    sparks.SetStartSize(0.25f, 0.45f);
    sparks.SetGravityModifier(0.6f);
    sparks.SetStartColors(Color::Hex(0xffe08a), Color::Hex(0xff7a3c));
    sparks.SetColorOverLifetime(ColorGradient::FromTo(Color::White(), Color::Hex(0xff3c1e, 0.f)));
    sparks.SetSpace(ParticleEmitter::SimulationSpace::World);
    sparks.SetLooping(true);
    sparks.Play();

    GameObject& embers = w.CreateObject("Embers");
    embers.transform().SetPosition({0, 3, 10});
    auto& drift = embers.AddComponent<ParticleEmitter>();
    drift.SetShape(ParticleEmitter::Shape::Sphere);
    drift.SetShapeRadius(8.f);
    drift.SetRate(25.f);
    drift.SetStartSpeed(0.2f, 0.6f);
    drift.SetStartLifetime(3.f, 5.f);
    drift.SetStartSize(0.15f, 0.3f);
    drift.SetStartColors(Color::Hex(0x6fd6ff), Color::Hex(0xb07cff));
    // Alpha starts at 0, is full at a fifth of the life and returns to 0, so embers neither pop in
    // nor vanish suddenly. One that lives 5 seconds is fully visible after 1.
    drift.SetColorOverLifetime({{0.f, Color::Hex(0xffffff, 0.f)}, {0.2f, Color::White()}, {1.f, Color::Hex(0xffffff, 0.f)}});
    drift.SetLooping(true);
    drift.Play();

    auto& director = w.CreateObject("Director").AddComponent<DemoDirector>();
    // The director keeps the address of the ring's component, so the ring must stay in the world
    // as long as the director updates.
    director.ring = &ring;
}

// A canvas with one of every control, wired so that each does something visible.
void BuildUi(World& w) {
    Canvas& canvas = Ui::CreateCanvas(w, "DemoCanvas", 10);
    Text& title = Ui::CreateText(canvas, "Title", "Skyrail engine demo", 40.f, Anchor::Top);
    title.rectTransform().Band(Anchor::Top, 60.f, 10.f);

    Image& panel = Ui::CreatePanel(canvas, "Panel");
    panel.rectTransform().Place(Anchor::Left, {24.f, 0.f}, {380.f, 480.f});

    Text& status = Ui::CreateText(panel, "Status", "Press a button", 22.f, Anchor::Top);
    status.rectTransform().Band(Anchor::Top, 34.f, 12.f);
    // The listeners outlive this function, so they copy this pointer. The text must therefore
    // exist as long as the button and slider that write to it.
    Text* statusText = &status;

    Button& button = Ui::CreateButton(panel, "Button", "Play chime");
    button.GetComponent<RectTransform>()->Place(Anchor::Top, {0.f, -58.f}, {330.f, 54.f});
    button.onClick.AddListener([statusText] { statusText->SetString("Button clicked"); });

    Toggle& fog = Ui::CreateToggle(panel, "Fog", "Fog", true);
    fog.GetComponent<RectTransform>()->Place(Anchor::Top, {0.f, -124.f}, {330.f, 40.f});
    // The toggle is created on because BuildWorld has switched the fog on; change one start value
    // and the other must follow.
    fog.onValueChanged.AddListener([&w](bool on) { w.Get<RenderSettings>().SetFogEnabled(on); });

    auto& groupObj = Ui::CreateRect(panel, "Quality");
    groupObj.Place(Anchor::Top, {0.f, -176.f}, {330.f, 40.f});
    auto& group = groupObj.gameObject().AddComponent<ToggleGroup>();
    const char* names[] = {"Low", "Mid", "High"};
    for (int i = 0; i < 3; ++i) {
        // Only "Mid" starts on. Creation and grouping come before the listener is added, so
        // setting up the row doesn't change the quality level.
        Toggle& t = Ui::CreateToggle(groupObj, names[i], names[i], i == 1);
        t.GetComponent<RectTransform>()->Place(Anchor::Left, {static_cast<float>(i) * 112.f, 0.f}, {108.f, 40.f});
        t.SetGroup(&group);
        // The three choices stand for levels 0, 2 and 4. The listener copies the number, since the
        // loop variable is gone by the time it runs.
        int level = i * 2;
        t.onValueChanged.AddListener([&w, level](bool on) {
            // A toggle that goes off is ignored, so only the newly chosen one sets the level.
            if (on) w.SetQualityLevel(level);
        });
    }

    Slider& slider = Ui::CreateSlider(panel, "Volume", 0.f, 10.f, 6.f);
    // With whole steps the cast to int below loses nothing: the text reads "Volume 6", never a
    // cut-off fraction.
    slider.SetWholeNumbers(true);
    slider.GetComponent<RectTransform>()->Place(Anchor::Top, {0.f, -236.f}, {330.f, 36.f});
    slider.onValueChanged.AddListener([statusText](float v) {
        statusText->SetString("Volume " + std::to_string(static_cast<int>(v)));
    });

    Image& dial = Ui::CreateImage(panel, "Dial", Icons::Get("circle"), Color::Hex(0x3fb6ff));
    dial.SetFilled(Image::FillMethod::Radial360, 0.65f);
    dial.rectTransform().Place(Anchor::BottomLeft, {26.f, 40.f}, {100.f, 100.f});

    ScrollRect& scroll = Ui::CreateScrollView(panel, "List", 600.f, Color::Hex(0x0e1320, 0.9f));
    scroll.GetComponent<RectTransform>()->Place(Anchor::BottomRight, {-20.f, 16.f}, {200.f, 160.f});
    for (int i = 0; i < 12; ++i) {
        Text& row = Ui::CreateText(*scroll.Content(), "Row", "Level " + std::to_string(i + 1), 22.f, Anchor::Left);
        // Rows are 44 high and 48 apart. The twelfth starts at 536 and ends at 580, inside the
        // content height of 600; more rows need a taller content.
        row.rectTransform().Band(Anchor::Top, 44.f, 8.f + 48.f * static_cast<float>(i));
    }

    // Icons along the bottom right.
    const char* icons[] = {"pause", "play", "gear", "lock", "star", "trophy", "close", "arrow_left", "arrow_right"};
    float x = -24.f;
    for (const char* name : icons) {
        // An icon that isn't there is skipped before x moves, so the row closes up without a hole.
        if (!Icons::Has(name)) continue;
        Button& b = Ui::CreateIconButton(canvas, name, Icons::Get(name));
        b.GetComponent<RectTransform>()->Place(Anchor::BottomRight, {x, 24.f}, {56.f, 56.f});
        // Each step left is the button's 56 plus a gap of 10: the first sits at -24, the second at
        // -90.
        x -= 66.f;
    }
}

void BuildSound(World& w) {
    // A short looping tune and a one-shot chime, all synthesised.
    Sequencer song(110.f, 4);
    song.Track("bass", Instruments::Bass(), 0.8f).Add(0, 36, 4).Add(8, 39, 4).Add(16, 34, 4).Add(24, 31, 4).Repeat(2);
    // The two chords fill 64 steps, as do the 16-step hat pattern played four times and the bass
    // with its notes 8 steps apart. Keep the tracks equally long, or the loop point will be heard.
    song.Track("pad", Instruments::Pad(), 0.35f).Chord(0, {60, 63, 67}, 32).Chord(32, {58, 62, 65}, 32);
    song.Track("hats", Instruments::HiHat(), 0.3f, 0.2f).Hits("x.x.X.x.x.x.X.x.").Repeat(4);
    GameObject& music = w.CreateObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    source.SetClip(song.Render("demo loop"));
    source.SetLoop(true);
    source.SetVolume(0.6f);
    source.Play();
}

}  // namespace

void RegisterDemoScene(World& world) {
    // Registration only stores the builder; nothing is created until the scene is opened.
    world.RegisterScene("demo", [](World& w) {
        BuildWorld(w);
        BuildSound(w);
        BuildUi(w);
    });
}

}  // namespace content
