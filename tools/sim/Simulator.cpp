/*
 * Plays the game on a headless backend, driven by text commands, and answers with JSON. Run has a
 * line parsed into a SimCommand, hands it to Command, and then writes either the error text that
 * came back or the full picture of the game that State gathers. Input goes through the backend's
 * pointer and keys, so the game reacts as it would to a player. The constructor installs hooks
 * that note raised events and opened links in this object; they are global, so the destructor
 * takes them out again and two simulators must not be alive together. Events last for one answer,
 * links for the whole run.
 */
#include "Simulator.h"

#include "UIQuery.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>

#include "ads/AdmobController.h"
#include "ads/HouseAdNetwork.h"
#include "ads/NativeAdView.h"
#include "app/GameApp.h"
#include "app/GameSceneBuilder.h"
#include "board_view/BoardGUI.h"
#include "board_view/GameplayManager.h"
#include "board_view/StarsTimeBar.h"
#include "board_view/TileGUI.h"
#include "board_view/TileSpriteChanger.h"
#include "board_view/TileStackGUI.h"
#include "framework/EventManager.h"
#include "framework/Extension.h"
#include "framework/SoundManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/AlertPopUp.h"
#include "ui/BaseScene.h"
#include "ui/ChangeBackgroundSkin.h"
#include "ui/LoadingScene.h"
#include "ui/Transition.h"

namespace {
// The length of one simulated frame. The parser's frames per second and the 60.0 used for drags
// rest on the same rate, so all three have to change together.
constexpr float kFrame = 1.0f / 60.0f;

// Gives a reference to the record the game itself uses, so what the set command changes is changed
// for the running game too.
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}

JsonValue Obj(std::vector<std::pair<std::string, JsonValue>> members) {
    return Json::Object(std::move(members));
}

// Every event the game declares, by its name.
const RaisableEvent* FindRaisableEvent(const std::string& name) {
    // Tutorial events are searched first, so a name found in both lists means the tutorial one.
    for (const RaisableEvent& ev : RaisableEvents<TutorialEventType>())
        if (ev.name == name) return &ev;
    for (const RaisableEvent& ev : RaisableEvents<GameEventType>())
        if (ev.name == name) return &ev;
    return nullptr;
}

TileGUI* FindTile(int id) {
    GameplayManager* gameplay = GameplayManager::Existing();
    const PlayState* play = gameplay ? gameplay->Play() : nullptr;
    if (!play || !gameplay->_boardGUI) return nullptr;
    const auto tray = play->TrayTiles();
    // A tile that is neither on the board nor in the tray is out of play. It is refused here
    // before any view is asked for, so a tap cannot be aimed at it.
    if (!play->IsOnBoard(id) && std::find(tray.begin(), tray.end(), id) == tray.end()) return nullptr;
    return gameplay->_boardGUI->View(id);
}
}  // namespace

Simulator::Simulator(const Options& options) {
    // Made before the game boots and held until after the destructor's body has run, so the world
    // is also taken down while the backend still exists.
    _backend = std::make_unique<HeadlessBackend>(options.width, options.height, kFrame);
    // A top inset of 0 given as an option is kept as 0; with none given the value is -1, which the
    // destructor puts back as well.
    Screen::safeInsetTop = options.safeTop ? static_cast<float>(*options.safeTop) : -1.0f;
    // The network is there until a command says otherwise, whatever the machine running the sim has.
    Device::OverrideReachability(true);
    GameApp::Boot({options.data, options.levels, options.seed});
    // Only the HouseAdNetwork has these settings. With any other network the cast gives null and
    // the step is passed over.
    if (auto* house = dynamic_cast<HouseAdNetwork*>(AdmobController::Instance()->Network()))
        house->settings = *HouseAdSettings::ForSimulatorMode("earn");
    // Set after the boot, so events raised while booting are not recorded. Those of the first
    // scene and its first frame are, and they appear in the first answer. The hook holds this, so
    // it must not outlive the simulator.
    EventManager::onRaised = [this](EnumKey key) { _events.push_back(EventName(key)); };
    // Links are written down, never opened.
    Device::SetURLOpener([this](const std::string& url) {
        // Run does not clear this list, so the state shows the links opened since the start, in
        // order.
        _links.push_back(url);
        return true;
    });
    // A desktop game may end itself (Escape at home asks first); here that is only noted.
    Device::SetQuitHandler([] {});
    Device::SetFullscreenHandler([](bool) { return true; });
    // As the game does, up to the first frame: by default the game scene at the saved level.
    World::Current().LoadSceneImmediate(options.start);
    // Runs the first frame now, so that the first command already meets a scene that has started.
    Frames(1);
}

Simulator::~Simulator() {
    // Taken out first, so that whatever the shutdown below raises is no longer written into this
    // object.
    EventManager::onRaised = nullptr;
    Device::OverrideReachability(std::nullopt);
    Screen::safeInsetTop = -1;
    Device::SetURLOpener(nullptr);
    Device::ResetWindow();
    // Has to come before the world is reset, while the manager is still there to be told. Existing
    // is used so that a manager is not made just to be told to quit.
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationQuit();
    World::Reset();
}

void Simulator::Frames(int count) {
    _backend->RunFrames(count);
}

std::string Simulator::Error(const std::string& message) const {
    return WriteJson(Json::Object({{"error", Json::String(message)}}));
}

std::optional<std::string> Simulator::Run(const std::string& line) {
    const auto words = SplitSimLine(line);
    // A blank line or a comment gives no answer at all, so the caller must not expect one line out
    // for each line in.
    if (!words) return std::nullopt;
    auto command = ParseSimCommand(*words);
    // A parsing error and an error from running the command end up in the same variable and are
    // written alike. No value means success, and the answer is then the state.
    auto error = command ? Command(*command) : std::optional<std::string>(command.ErrorMessage());
    // Events are reported on the next state line; an error line counts as a line too.
    std::string out = error ? Error(*error) : WriteJson(State());
    _events.clear();
    // The place asked for belongs to the line that asked for it; without the reset, later states
    // would repeat an old one.
    _where.reset();
    return out;
}

std::optional<std::string> Simulator::Command(const SimCommand& command) {
    using Kind = SimCommand::Kind;
    switch (command.kind) {
        case Kind::State:
            // There is nothing to do, because Run writes the state after any command that
            // succeeds.
            return std::nullopt;
        case Kind::Frames:
            Frames(command.frames);
            return std::nullopt;
        case Kind::Play: {
            GameManager* game = GameManager::Instance();
            // Map and level are set before the load is asked for, so that the new scene finds them
            // when it starts.
            game->SetMapID(command.first);
            game->SetLevelID(command.second);
            World::Current().LoadScene(GameSceneBuilder::SceneName);
            Frames(1);  // the scene is replaced at the end of this frame
            Frames(1);  // and this is its first frame
            // Looked up after the change of scene, so the load error read here is that of the
            // level just asked for. Scenes without a manager simply report none.
            GameplayManager* gameplay = GameplayManager::Existing();
            if (gameplay && !gameplay->LoadError().empty()) return gameplay->LoadError();
            return std::nullopt;
        }
        case Kind::Tap: {
            // Whether the tile can be picked is not asked here. The tap goes to its place on the
            // screen and the game decides, so tapping a blocked tile is no error; the state that
            // follows shows what came of it.
            TileGUI* tile = FindTile(command.first);
            if (!tile) return "no tile " + std::to_string(command.first) + " on the board or in the stack";
            Camera* camera = Camera::main();
            if (!camera) return std::string("the scene has no camera");
            // The position is worked out at the moment of the tap, so a tile still moving is
            // tapped where it is now.
            const Vector3 screen = camera->WorldToScreenPoint(tile->transform().position());
            _backend->Tap({screen.x, screen.y});
            return std::nullopt;
        }
        case Kind::Press: {
            const UIQuery::Target target = UIQuery::Find(command.name);
            // UIQuery says why there is no object to press, and its text becomes the error line.
            if (!target.object) return target.error;
            // A tap in its middle, through the event system as a finger would; the button acts 0.1 s later.
            _backend->Tap(target.centre);
            return std::nullopt;
        }
        case Kind::Touch:
            // Whatever is at that point takes it, as a stray finger's would.
            _backend->Tap({static_cast<float>(command.dx), static_cast<float>(command.dy)});
            return std::nullopt;
        case Kind::Where: {
            const UIQuery::Place place = UIQuery::Locate(command.name);
            if (!place.object) {
                // A missing object is not an error here: the answer is a normal state with null
                // under "where", so a script can ask whether something is there.
                _where = Json::Null();
                return std::nullopt;
            }
            _where = Obj({{"x", Json::Number(place.x)},
                          {"y", Json::Number(place.y)},
                          {"w", Json::Number(place.w)},
                          {"h", Json::Number(place.h)},
                          {"opacity", Json::Number(place.opacity)},
                          {"interactable", Json::Bool(place.interactable)},
                          {"covered", Json::Bool(place.covered)}});
            return std::nullopt;
        }
        case Kind::Drag: {
            const UIQuery::Target target = UIQuery::Find(command.name);
            if (!target.object) return target.error;
            const Vector2 from = target.centre;
            const float dx = static_cast<float>(command.dx);
            const float dy = static_cast<float>(command.dy);
            // The default of 0.25 s gives 15 steps. A drag of 0 s would give none, so at least one
            // is taken and the pointer still travels the whole way. The small subtraction guards
            // against an extra step from rounding, as for wait.
            const int steps = std::max(1, static_cast<int>(std::ceil(command.seconds * 60.0 - 1e-6)));
            // The press gets a frame of its own at the starting point, so the game sees the touch
            // begin on the object before it moves. With the default time the drag takes 17 frames:
            // one to press, 15 to move and one to let go.
            _backend->SetPointer(from, true);
            _backend->RunFrame();
            for (int i = 1; i <= steps; ++i) {
                // k runs from 1/steps up to exactly 1, so the last step lands on the full
                // distance.
                const float k = static_cast<float>(i) / static_cast<float>(steps);
                _backend->SetPointer({from.x + dx * k, from.y + dy * k}, true);
                _backend->RunFrame();
            }
            // Let go at the point the last step reached, so the release adds no movement of its
            // own.
            _backend->SetPointer({from.x + dx, from.y + dy}, false);
            _backend->RunFrame();
            return std::nullopt;
        }
        case Kind::Scene:
            // Tested first, so an unknown name leaves the present scene running and gives an error
            // line.
            if (!World::Current().HasScene(command.name)) return "no scene named " + command.name;
            World::Current().LoadScene(command.name);
            Frames(1);  // the scene is replaced at the end of this frame
            Frames(1);  // and this is its first frame
            return std::nullopt;
        case Kind::Raise: {
            const RaisableEvent* ev = FindRaisableEvent(command.name);
            if (!ev) return "no such event: " + command.name;
            // The argument has to match what the event takes: a number missing or one too many is
            // an error, and then nothing is raised.
            switch (ev->takes) {
                case RaisableEvent::Takes::Nothing:
                    if (command.argument) return command.name + " takes no argument";
                    // raise wants a number in any case, so 0 fills the place for an event that
                    // takes nothing.
                    ev->raise(0);
                    return std::nullopt;
                case RaisableEvent::Takes::Number:
                    if (!command.argument) return command.name + " takes a whole number";
                    ev->raise(*command.argument);
                    return std::nullopt;
                case RaisableEvent::Takes::Object:
                    // Leaves the switch for the message below, since a line of text cannot name an
                    // object to pass along.
                    break;
            }
            return command.name + " carries an object that cannot be given here";
        }
        case Kind::Deal: {
            GameplayManager* gameplay = GameplayManager::Existing();
            const PlayState* play = gameplay ? gameplay->Play() : nullptr;
            // Covers scenes without a manager, a manager without a game in progress, and a board
            // that has no view yet.
            if (!play || !gameplay->_boardGUI) return std::string("no board");
            const auto& types = command.types;
            // The types go to the tiles of play->board, one for each, so a list that is too short
            // or too long is refused before anything changes.
            if (types.size() != play->board.size())
                return "the board holds " + std::to_string(play->board.size()) + " tiles; " +
                       std::to_string(types.size()) + " types given";
            gameplay->Deal(types);
            return std::nullopt;
        }
        case Kind::Set:
            // An unknown name would do nothing here, as ParseSimCommand has already refused it.
            // The parser filled boolValue or intValue by the same test on the field's type, so the
            // two places must agree. Values go in through the field's setter.
            SavedData::ForEachField([&](const auto& field) {
                if (command.name != field.name) return;
                if constexpr (std::is_same_v<typename std::decay_t<decltype(field)>::Type, bool>)
                    (Saved().*field.set)(command.boolValue);
                else
                    (Saved().*field.set)(command.intValue);
            });
            return std::nullopt;
        case Kind::Net:
            Device::OverrideReachability(command.boolValue);
            return std::nullopt;
        case Kind::Ad: {
            // The word is tested before the network, so a wrong mode gets the usage text whatever
            // network is in use.
            auto settings = HouseAdSettings::ForSimulatorMode(command.name);
            if (!settings)
                return std::string("usage: ad earn|close|fail-show|fail-load|manual|late-reward|player");
            auto* house = dynamic_cast<HouseAdNetwork*>(AdmobController::Instance()->Network());
            if (!house) return std::string("the advertisement network cannot be set up here");
            // Replaces all the settings at once, so nothing of an earlier mode remains.
            house->settings = *settings;
            return std::nullopt;
        }
        case Kind::Advertise:
            return Advertise(command.name);
        case Kind::Key:
            // The name has to be one that KeyChord::Parse accepts, because its result is used
            // directly.
            _backend->PressKey(*KeyChord::Parse(command.name));
            return std::nullopt;
        case Kind::Hover:
            // A mouse moved there with no button held, for one frame.
            _backend->SetPointer({static_cast<float>(command.dx), static_cast<float>(command.dy)}, false);
            Frames(1);
            return std::nullopt;
        case Kind::Wheel:
            _backend->Scroll(static_cast<float>(command.dy));
            return std::nullopt;
        case Kind::Shot: {
            std::string error;
            // The backend fills in error when it cannot write the picture, and that text becomes
            // the answer.
            if (!_backend->SaveScreenshot(command.name, &error)) return error;
            return std::nullopt;
        }
    }
    // The switch returns for all the kinds there are. This line answers a value outside the enum
    // and gives the function a result on every path.
    return std::string("unknown command");
}

// Asks the ad controller for an advertisement as the scenes do; native ones appear in a slot in the
// middle of the screen (a stand-in for the result pop-ups that host them).
std::optional<std::string> Simulator::Advertise(const std::string& kind) {
    AdmobController* ads = AdmobController::Instance();
    if (kind == "banner") {
        ads->RequestAndShowBannerAd();
    } else if (kind == "nobanner") {
        ads->DestroyBanner();
    } else if (kind == "interstitial") {
        ads->ShowInterstialAd();
    } else if (kind == "rewarded") {
        // Asked first, so that a script gets an error line when no rewarded advertisement is ready
        // instead of a state in which nothing happened.
        if (!ads->CanShowRewardedVideoAd()) return std::string("no rewarded advertisement can be shown now");
        // Both callbacks are left empty; how it went can be read from the counts under "ads" in
        // the state.
        ads->ShowRewardVideoAd({}, {});
    } else if (kind == "native") {
        // The slot is found again by its name, so asking for a second native advertisement uses
        // the same slot instead of laying another over it.
        GameObject* slot = World::Current().Find("NativeAdSlot");
        if (!slot) {
            slot = GameObject::Create("NativeAdSlot");
            slot->AddComponent<RectTransform>();
            auto* canvas = slot->AddComponent<Canvas>();
            canvas->sortingLayerName = "PopUp";
            GameObject* viewObject = GameObject::Create("NativeAdView", slot);
            viewObject->AddComponent<RectTransform>()->sizeDelta = NativeAdView::PreferredSize;
            auto* view = viewObject->AddComponent<NativeAdView>();
            // The view has to be listening before the request below is made, or an advertisement
            // that loads at once would go past it.
            EventManager::AddListener<GameEventType::NativeAdLoaded>(view, &NativeAdView::OnNativeAdLoaded);
        }
        ads->RequestNativeAd();
    } else if (kind == "nonative") {
        // With no slot there is nothing to take away, and that counts as success.
        if (GameObject* slot = World::Current().Find("NativeAdSlot")) GameObject::Destroy(slot);
    } else {
        return std::string("usage: advertise banner|nobanner|interstitial|rewarded|native|nonative");
    }
    return std::nullopt;
}

JsonValue Simulator::State() {
    using Json::Int, Json::Number, Json::String, Json::Bool, Json::Array;
    // A scene may have no manager, level, bar or board. The missing parts are reported as
    // defaults, such as 0 or an empty list, so the state has the same set of top-level keys in any
    // scene.
    GameplayManager* gameplay = GameplayManager::Existing();
    const Level* level = gameplay ? &gameplay->CurrentLevel() : nullptr;
    auto* bar = World::Current().FindObjectOfType<StarsTimeBar>();

    // What is where comes from the play; where and in which order it is drawn, from the views.
    std::vector<JsonValue> board, stack;
    const PlayState* play = gameplay ? gameplay->Play() : nullptr;
    BoardGUI* boardView = gameplay ? gameplay->_boardGUI : nullptr;
    if (play && boardView) {
        for (TileId id : play->board) {
            TileGUI* v = boardView->View(id);
            // A tile the board view has no object for is left out, so this list can be shorter
            // than play->board.
            if (!v) continue;
            const Vector3 p = v->CurrentPosition();
            // Where a touch lands on it, for tools that drive the game's real window.
            const Vector3 onScreen =
                Camera::main() ? Camera::main()->WorldToScreenPoint(v->transform().position()) : Vector3{};
            board.push_back(Obj({{"id", Int(id)},
                                 {"type", String(std::string(EnumName(play->TypeOf(id))))},
                                 {"layer", Int(play->PlaceOf(id).layer)},
                                 {"x", Number(p.x)},
                                 {"y", Number(p.y)},
                                 {"screenX", Number(onScreen.x)},
                                 {"screenY", Number(onScreen.y)},
                                 {"pickable", Bool(play->IsPickable(id))},
                                 {"order", Int(v->CurrentSortingOrder())}}));
        }
        // Listed in the order TrayTiles gives. These entries carry no position, only the drawing
        // order.
        for (TileId id : play->TrayTiles())
            if (TileGUI* v = boardView->View(id))
                stack.push_back(Obj({{"id", Int(id)},
                                     {"type", String(std::string(EnumName(play->TypeOf(id))))},
                                     {"order", Int(v->CurrentSortingOrder())}}));
    }
    std::vector<JsonValue> events;
    for (const auto& e : _events) events.push_back(String(e));
    std::vector<std::pair<std::string, JsonValue>> savedFields;
    SavedData::ForEachField([&](const auto& field) {
        // The const matters: the test below compares the type with const bool. Were it dropped
        // here alone, no field would match and the switches would be written as numbers.
        const auto value = (Saved().*field.get)();
        if constexpr (std::is_same_v<decltype(value), const bool>)
            savedFields.emplace_back(std::string(field.name), Bool(value));
        else
            savedFields.emplace_back(std::string(field.name), Int(value));
    });
    AdmobController* ads = AdmobController::Instance();
    // These two tables are indexed with the number of the enum value further down, so their order
    // must follow that of the enums, and a new value there needs a name here.
    const char* bannerNames[] = {"none", "loading", "shown"};
    const char* showingNames[] = {"none", "interstitial", "rewarded"};
    const AdmobController::Stats& adStats = ads->stats();

    std::vector<JsonValue> maps;
    // Without a world map the list stays empty.
    if (const WorldMap* world = Saved().WorldMap().get())
        for (const Map& map : world->maps) {
            std::vector<JsonValue> levels;
            for (const MapLevel& l : map.mapLevels)
                levels.push_back(Obj({{"id", Int(l.id)},
                                      {"isUnlocked", Bool(l.isUnlocked)},
                                      {"achievedStars", Int(l.achievedStars)}}));
            maps.push_back(Obj({{"id", Int(map.id)},
                                {"isUnlocked", Bool(map.isUnlocked)},
                                {"achievedStars", Int(map.GetAllAchievedStars())},
                                {"allStars", Int(map.GetAllStars())},
                                {"levels", Array(std::move(levels))}}));
        }
    std::vector<JsonValue> popups, panels;
    JsonValue alert = Json::Null();
    if (BaseScene* scene = World::Current().FindObjectOfType<BaseScene>()) {
        for (const auto& p : scene->currentPopups) {
            GameObject* o = p.get();
            // An entry may refer to an object that is gone, and its pointer is then null.
            if (!o) continue;
            popups.push_back(String(o->name));
            // With several alerts open, the last one in the list is the one reported. A title or
            // description without a text object is given as empty text.
            if (auto* a = o->GetComponent<AlertPopUp>())
                alert = Obj({{"title", String(a->_titleText ? a->_titleText->text : "")},
                             {"description", String(a->_descriptionText ? a->_descriptionText->text : "")}});
        }
        // Gives the opacity of the panels, so a script can follow them as they fade. Panels
        // without an image are left out, so a position in this list need not be the position in
        // currentPanels.
        for (const auto& p : scene->currentPanels)
            if (GameObject* o = p.get())
                if (auto* image = o->GetComponent<Image>()) panels.push_back(Number(image->color.a));
    }
    std::vector<JsonValue> texts, buttons;
    for (const std::string& t : UIQuery::Texts()) texts.push_back(String(t));
    std::vector<std::pair<std::string, JsonValue>> places;
    for (const std::string& b : UIQuery::Buttons()) {
        buttons.push_back(String(b));
        const UIQuery::Target target = UIQuery::Find(b);
        // A button whose centre cannot be given stays in the list of buttons but gets no entry
        // here, so scripts must not count on a place for every name.
        if (target.object && target.error.empty())
            places.emplace_back(b, Obj({{"x", Number(target.centre.x)}, {"y", Number(target.centre.y)}}));
    }
    // Null in scenes without a loading screen; the bar is then reported as 0.
    auto* loading = World::Current().FindObjectOfType<LoadingScene>();
    // The skin behind the scene: the first background that shows one.
    int background = -1;
    // A negative skin number means that none is shown. If no active background shows one, the
    // answer stays -1.
    for (ChangeBackgroundSkin* skin : World::Current().FindObjectsOfType<ChangeBackgroundSkin>())
        if (skin->gameObject()->activeInHierarchy() && skin->ShownSkin() >= 0) {
            background = skin->ShownSkin();
            break;
        }
    // Existing and not Instance, so that looking at the state does not itself bring a sound
    // manager into being. Without one, music and effects are reported as off.
    SoundManager* sound = SoundManager::Existing();
    const AudioSource* music = sound ? sound->BackgroundMusicSource() : nullptr;
    // Audible: playing, and not muted by the switch.
    const bool musicPlaying = music && music->isPlaying() && !music->mute && music->clip;
    std::vector<JsonValue> links;
    // Copied and not moved out, since later states list the same links again.
    for (const std::string& l : _links) links.push_back(String(l));

    // The lists built above are moved into the result, so they are empty afterwards and must not
    // be read again.
    return Obj({
        {"frame", Int(Time::frameCount)},
        {"time", Number(Time::time)},
        {"scene", String(World::Current().activeScene())},
        {"level", Obj({{"mapID", Int(level ? level->mapID : 0)},
                       {"levelID", Int(level ? level->levelID : 0)},
                       {"numberOfLayers", Int(level ? level->numberOfLayers : 0)},
                       {"numberOfTiles", Int(level ? level->numberOfTiles : 0)}})},
        {"gameState", String(gameplay && gameplay->IsPlaying() ? "Playing" : "NotPlaying")},
        {"stars", Int(gameplay ? gameplay->AchievedStars() : 0)},
        {"timeBar", Number(bar ? bar->TimeBarValue() : 1.0)},
        {"nextOrder", Int(gameplay ? gameplay->TileGUISortingOrder : 0)},
        {"board", Array(std::move(board))},
        {"stack", Array(std::move(stack))},
        {"events", Array(std::move(events))},
        {"saved", Obj(std::move(savedFields))},
        {"maps", Array(std::move(maps))},
        {"popups", Array(std::move(popups))},
        {"panels", Array(std::move(panels))},
        {"alert", std::move(alert)},
        {"texts", Array(std::move(texts))},
        {"buttons", Array(std::move(buttons))},
        {"places", Obj(std::move(places))},
        {"fade", Number(Transition::OverlayAlpha())},
        {"loadingBar", Number(loading ? loading->Fill() : 0.0)},
        {"background", Int(background)},
        {"sound", Obj({{"music", Bool(sound && sound->SoundBGMOn())},
                       {"effects", Bool(sound && sound->SoundSFXOn())},
                       {"musicPlaying", Bool(musicPlaying)}})},
        {"ads", Obj({{"connected", Bool(ads->HasInternetConnection())},
                     {"initialized", Int(adStats.initialized)},
                     {"banner", String(bannerNames[static_cast<int>(ads->bannerState())])},
                     {"showing", String(showingNames[static_cast<int>(ads->showing())])},
                     {"interstitialsShown", Int(adStats.interstitialsShown)},
                     {"rewardedShown", Int(adStats.rewardedShown)},
                     {"rewardedEarned", Int(adStats.rewardedEarned)},
                     {"nativeRequests", Int(adStats.nativeRequests)},
                     {"nativeShown", Int(adStats.nativeShown)}})},
        {"links", Array(std::move(links))},
        {"where", _where ? *_where : Json::Null()},
        {"window",
         Obj({{"fullscreen", Bool(Device::IsFullscreen())},
              {"quitRequested", Bool(Device::quitRequested())},
              {"pointer", String(Device::pointerShape() == Device::PointerShape::Hand ? "hand" : "arrow")}})},
    });
}

// Stops at the first mistake and returns with error set; options read before it stay filled in.
// Help and version do not end the scan, so a wrong option after them is still reported. When an
// option is given twice, the later value counts.
SimulatorArguments ParseSimulatorArguments(const std::vector<std::string>& args) {
    SimulatorArguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i on to it, so the loop does not read that
        // word as an option of its own. It must be called once at most for an option. At the end
        // of the list it gives nothing.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--levels" || a == "--data") {
            auto v = value();
            if (!v) {
                out.error = a + " needs a folder";
                return out;
            }
            std::error_code ec;
            // The levels folder must already exist, while the data folder is taken as given
            // without a test.
            if (a == "--levels" && !std::filesystem::is_directory(*v, ec)) {
                out.error = "no such folder: " + *v;
                return out;
            }
            (a == "--levels" ? out.options.levels : out.options.data) = *v;
        } else if (a == "--start") {
            auto v = value();
            if (!v || (*v != "GameScene" && *v != "HomeScene" && *v != "LoadingScene")) {
                out.error = "--start needs GameScene, HomeScene or LoadingScene";
                return out;
            }
            out.options.start = *v;
        } else if (a == "--seed") {
            auto v = value();
            // A missing value and one that is no 32-bit whole number are both reported by the same
            // message.
            auto seed = v ? ParseSimInt32(*v) : std::nullopt;
            if (!seed) {
                out.error = "--seed needs a whole number";
                return out;
            }
            out.options.seed = *seed;
        } else if (a == "--screen") {
            auto v = value();
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(v.value_or(""));
            // The text must end right after the height: in "1080x1920" reading the second number
            // reaches the end, while "1080x1920px" leaves letters over and is refused.
            if (!v || !(in >> w >> x >> h) || x != 'x' || !in.eof()) {
                out.error = "--screen needs WIDTHxHEIGHT, for example 1080x1920";
                return out;
            }
            if (w < 16 || h < 16 || w > 8192 || h > 8192) {
                out.error = "--screen " + *v + " is out of range: width and height must be 16 to 8192 pixels";
                return out;
            }
            out.options.width = w;
            out.options.height = h;
        } else if (a == "--safe-top") {
            auto v = value();
            auto pixels = v ? ParseSimInt32(*v) : std::nullopt;
            // 0 is a valid answer and not the same as leaving the option out: it sets an inset of
            // 0, whereas without the option the constructor uses -1.
            if (!pixels || *pixels < 0 || *pixels > 8192) {
                out.error = "--safe-top needs the pixels a notch covers at the top, 0 to 8192";
                return out;
            }
            out.options.safeTop = *pixels;
        } else {
            out.error = "unknown option: " + a;
            return out;
        }
    }
    return out;
}
