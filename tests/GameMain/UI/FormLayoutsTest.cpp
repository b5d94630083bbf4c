// Every form's layout file: it builds, it carries the names its code looks up with the widget
// kind the code expects; and screenshots of the small forms drawn through the offscreen renderer,
// kept under build/dev/screenshots/ and checked for their widgets where the layout puts them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Engine/Loop.h"
#include "Engine/Renderer.h"
#include "FormFixture.h"
#include "Framework/Components/EventComponent.h"
#include "GameMain/Scripts/Event/GameEvents.h"
#include "GameMain/Scripts/UI/UIComponent/UIBehavior.h"
#include "GameMain/Scripts/UI/UIItemsFlyForm.h"

using namespace Quillo;

namespace {

// What a form's code finds by name: "Text", "Image", "Button", "Toggle", "Slider", "Rect",
// "SkeletonGraphic", "Object" (any node).
struct Lookup {
    const char* name;
    const char* kind;
};
struct FormNames {
    const char* form;
    std::vector<Lookup> names;
};

// Built once and returned by reference, so begin() and end() taken from two calls belong to the
// same vector. A form without an entry here is still checked for building, warnings and its
// canvas.
const std::vector<FormNames>& ExpectedNames() {
    static const std::vector<FormNames> table = {
        {"UIItemsFlyForm",
         {{"Item", "Object"},
          {"ItemRoot", "Rect"},
          {"coinEndPoint", "Rect"},
          {"gemEndPoint", "Rect"},
          {"shopPoint", "Rect"},
          {"battleCoinEndPoint", "Rect"},
          {"bottleEndPoint", "Rect"},
          {"adTicketEndPoint", "Rect"},
          {"adapt", "Rect"}}},
        {"UIGuideForm", {{"finger_spine", "SkeletonGraphic"}}},
        {"UITipsForm", {{"fullTipsBg", "Image"}, {"startPoint", "Rect"}, {"endPoint", "Rect"}, {"tipText", "Text"}}},
        {"UIAgreementForm",
         {{"title", "Text"},
          {"des", "Text"},
          {"Accept", "Button"},
          {"Accept/Text", "Text"},
          {"TermsService", "Button"},
          {"TermsService/Text", "Text"},
          {"PrivacyPolicy", "Button"},
          {"PrivacyPolicy/Text", "Text"},
          {"btnCancel", "Button"}}},
    };
    return table;
}

// A file that cannot be opened gives the same empty string as an empty file; the layout test stops
// on either.
std::string ReadContent(const std::string& asset) {
    std::ifstream in(std::filesystem::path(QUILLO_CONTENT_DIR) / asset, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An unknown kind returns false, so a misspelt kind in the table fails the test instead of passing
// unnoticed.
bool HasKind(Engine::GameObject* go, const std::string& kind) {
    if (kind == "Object") return true;
    if (kind == "Rect") return go->GetComponent<Engine::RectTransform>();
    if (kind == "Text") return go->GetComponent<Engine::Text>();
    if (kind == "Image") return go->GetComponent<Engine::Image>();
    if (kind == "Button") return go->GetComponent<Engine::Button>();
    if (kind == "Toggle") return go->GetComponent<Engine::Toggle>();
    if (kind == "Slider") return go->GetComponent<Engine::Slider>();
    if (kind == "SkeletonGraphic") return go->GetComponent<Engine::SkeletonGraphic>();
    return false;
}

class FormLayoutsTest : public TestSupport::FormTest {};

TEST_F(FormLayoutsTest, EveryFormLayoutBuildsWithTheNamesItsCodeFinds) {
    auto rows = TestSupport::UIRows();
    // UIRows returns no rows when the table cannot be opened, and the loop below would then pass
    // without checking anything.
    ASSERT_GE(rows.size(), 37u);
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = ReadContent(TestSupport::FormAsset(row.name));
        ASSERT_FALSE(text.empty()) << "no layout file";
        // Created before the layout is built, so warnings logged during the build are captured,
        // and created anew for each row, so they are reported under the right form.
        Engine::LogCapture log;
        Engine::GameObject* form = GameFramework::Layout::Instantiate(text, nullptr, row.name);
        ASSERT_NE(form, nullptr);
        for (auto& e : log.Entries()) EXPECT_NE(e.type, Engine::LogType::Warning) << e.message;
        EXPECT_NE(form->GetComponent<Engine::Canvas>(), nullptr) << "a form's root carries its canvas";
        auto it = std::find_if(ExpectedNames().begin(), ExpectedNames().end(),
                               [&](const FormNames& f) { return row.name == f.form; });
        if (it != ExpectedNames().end()) {
            auto* map = form->GetComponent<UIBehavior>();
            ASSERT_NE(map, nullptr);
            for (auto& l : it->names) {
                std::string name = l.name;
                Engine::GameObject* go = nullptr;
                // "Accept/Text" is split at the slash: the form's name map finds "Accept", then
                // "Text" is looked up as a path below that node. Without a slash, substr(0, npos)
                // keeps the whole name.
                auto slash = name.find('/');
                go = map->FindGameObject(name.substr(0, slash));
                if (go && slash != std::string::npos) {
                    Engine::Transform* t = go->transform()->Find(name.substr(slash + 1));
                    go = t ? t->gameObject() : nullptr;
                }
                ASSERT_NE(go, nullptr) << name;
                EXPECT_TRUE(HasKind(go, l.kind)) << name << " is not a " << l.kind;
            }
        }
        // This loop runs no frames, so the tree is destroyed at once rather than left standing
        // while the next form is built.
        Engine::GameObject::DestroyImmediate(form);
    }
}

// Pixels of a written screenshot, in layout coordinates.
class Shot {
public:
    // The loaded picture is converted to RGBA32, whose bytes lie in the order r, g, b, a on any
    // machine; At relies on that. A failed load leaves both pointers null and ok() false.
    explicit Shot(const std::string& path) : surf_(IMG_Load(path.c_str())) {
        if (surf_) conv_ = SDL_ConvertSurfaceFormat(surf_, SDL_PIXELFORMAT_RGBA32, 0);
    }
    ~Shot() {
        if (conv_) SDL_FreeSurface(conv_);
        if (surf_) SDL_FreeSurface(surf_);
    }
    bool ok() const { return conv_ != nullptr; }
    // Scales from the 750 x 1560 layout to the picture's own size: in a picture 1500 wide, x = 375
    // reads column 750. The clamp keeps x = 750 on the last column instead of one past it. Call it
    // only when ok() holds.
    SDL_Color At(Engine::Vector2 layout) const {
        int x = static_cast<int>(layout.x * conv_->w / 750), y = static_cast<int>(layout.y * conv_->h / 1560);
        x = std::clamp(x, 0, conv_->w - 1);
        y = std::clamp(y, 0, conv_->h - 1);
        // Rows are stepped by pitch, not width * 4, since a surface may pad its rows.
        auto* p = static_cast<Uint8*>(conv_->pixels) + y * conv_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Distinct colours in a grid over the picture: a blank frame has one or two.
    int Variety() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < 1560; y += 20)
            for (int x = 0; x < 750; x += 20) {
                SDL_Color c = At({static_cast<float>(x), static_cast<float>(y)});
                // Keeps the top four bits of each channel, so slight shading does not count as a
                // new colour: 200 and 205 both become 12.
                seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            }
        return static_cast<int>(seen.size());
    }

private:
    SDL_Surface* surf_ = nullptr;
    SDL_Surface* conv_ = nullptr;
};

class FormScreenshotTest : public TestSupport::FormTest {
protected:
    // Without a renderer the skip leaves SetUp early and the test body does not run, but TearDown
    // still does, so it has to cope with a null renderer and an empty dirPath.
    void SetUp() override {
        FormTest::SetUp();
        renderer = Engine::CreateSdlRenderer(false, "");
        if (!renderer) GTEST_SKIP() << "no offscreen renderer";
        Engine::Loop::Instance().SetRenderer(renderer.get());
        dirPath = std::filesystem::path(QUILLO_BIN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dirPath);
    }
    // The loop was given a raw pointer, so it is detached first. The renderer is destroyed only
    // after the base fixture has torn down the scene.
    void TearDown() override {
        Engine::Loop::Instance().SetRenderer(nullptr);
        FormTest::TearDown();
        renderer.reset();
        Engine::UISprites::Clear();
    }
    // A failed write is recorded but does not stop the test here; the caller's check of Shot::ok()
    // does that.
    std::string Save(const std::string& name) {
        std::string path = (dirPath / (name + ".png")).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
        return path;
    }
    // Adds half the size to the rectangle's corner in world space, then converts to the layout
    // coordinates that Shot::At takes.
    static Engine::Vector2 Centre(Engine::GameObject* go) {
        Engine::Rect w = go->GetComponent<Engine::RectTransform>()->WorldRect();
        return Engine::UIScreen::ToLayout({w.x + w.width / 2, w.y + w.height / 2});
    }
    // All three channels must be dark: {39, 39, 47} counts as background, {39, 39, 48} does not.
    static bool IsBackground(SDL_Color c) { return c.r < 40 && c.g < 40 && c.b < 48; }
    std::unique_ptr<Engine::IRenderer> renderer;
    std::filesystem::path dirPath;
};

// Builds the layout directly instead of opening the form by id, then runs two frames so that there
// is a picture to save.
TEST_F(FormScreenshotTest, AgreementPopup) {
    Engine::GameObject* popup =
        GameFramework::Layout::Instantiate(ReadContent(TestSupport::FormAsset("UIAgreementForm")), nullptr, "a");
    ASSERT_NE(popup, nullptr);
    Frames(2);
    Shot shot(Save("UIAgreementForm"));
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(shot.Variety(), 10);
    // The accept button is green where the layout puts it.
    SDL_Color accept =
        shot.At(Centre(popup->transform()->Find("popup_bg/Accept")->gameObject()) + Engine::Vector2{-150, 0});
    // Compares channels rather than one exact shade: {60, 180, 80} passes, while white fails
    // because its green does not exceed its red. The sample lies 150 units left of the button's
    // centre.
    EXPECT_GT(accept.g, accept.r) << int(accept.r) << "," << int(accept.g) << "," << int(accept.b);
    EXPECT_GT(accept.g, 100);
    // The dimmed backdrop covers the top of the screen.
    SDL_Color top = shot.At({20, 20});
    // A sum below 120 means an average below 40 per channel.
    EXPECT_LT(top.r + top.g + top.b, 120);
}

// Both forms are opened before the events are fired, so that they are there to receive them.
TEST_F(FormScreenshotTest, TipsBannerAndGuideFinger) {
    auto* tips = Open<UGuiForm>(EnumUIForm::UITipsForm);
    auto* guide = Open<UGuiForm>(EnumUIForm::UIGuideForm);
    ASSERT_TRUE(tips && guide);
    auto* target = Engine::GameObject::Create("battle_btn");
    GameEntry::Event()->Fire(this, TipsEventArgs::Create("Not enough coins!"));
    // The point's y is measured from the bottom and the picture's from the top, so y = 400 is row
    // 1560 - 400 = 1160. The check below reads 50 units further down, at 1210.
    GameEntry::Event()->Fire(this, ShowGuidePrintFingerEventArgs::Create(target, Engine::Vector2{375, 400}));
    // Gives the forms time to react to the events before the picture is taken.
    Frames(20);
    Shot shot(Save("UITipsForm_UIGuideForm"));
    ASSERT_TRUE(shot.ok());
    auto* banner = tips->transform()->Find("fullTipsBg")->gameObject();
    ASSERT_TRUE(banner->activeSelf());
    // Sampled 280 units left of the centre, so the banner must really be drawn wide and not just
    // be active.
    EXPECT_FALSE(IsBackground(shot.At(Centre(banner) + Engine::Vector2{-280, 0})));
    // The finger hangs below the point it shows.
    EXPECT_FALSE(IsBackground(shot.At({375, 1560 - 400 + 50})));
}

TEST_F(FormScreenshotTest, RewardFlyIcons) {
    UIExtension::OpenUIForm(ui, EnumUIForm::UIItemsFlyForm,
                            UIItemsFlyParam::Create(UIItemsFlyParam::ItemType::COIN,
                                                    UIItemsFlyParam::FlyTrackType::PointExplosion_PointBack, 20,
                                                    nullptr, {Engine::Vector3{}}));
    // The picture is meant to catch the icons while they are out, so this count depends on the
    // form's fly timing.
    Frames(50);
    Shot shot(Save("UIItemsFlyForm"));
    ASSERT_TRUE(shot.ok());
    auto* form = dynamic_cast<UIItemsFlyForm*>(UIExtension::GetUIForm(ui, EnumUIForm::UIItemsFlyForm));
    ASSERT_NE(form, nullptr);
    int drawn = 0;
    // Reads the icons' present positions. No frame may run between Save and this loop, or the
    // icons would have moved away from where the picture shows them.
    for (auto& f : form->FlyItems())
        if (!IsBackground(shot.At(Centre(f.icon->gameObject())))) ++drawn;
    // Twenty coins were asked for; the margin of five allows for icons whose centre pixel happens
    // to be dark.
    EXPECT_GE(drawn, 15);
}

}  // namespace
