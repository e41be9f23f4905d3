/*
 * Turns layout files into live game objects. Build loads a parsed file through a cache, then
 * BuildNode follows includes and templates to a description, creates the object and hands it to
 * Populate, which adds components, builds the children through BuildNode again and finally lets
 * the object's own component wire itself through LayoutRefs. Operations bound by name are copied
 * into buttons as these are made, so Bind has to come before Build. Problems with single objects
 * are collected as errors while the rest is still built. Prefabs made from templates run the same
 * Populate later, sharing the file and the bound operations.
 */
#include "ui/LayoutBuilder.h"

#include <cstdio>
#include <set>

#include "board_view/CameraManager.h"
#include "board_view/ResolutionBasedScaler.h"
#include "framework/SafeAreaTop.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/io/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/AnimatedButton.h"
#include "ui/GameSceneAnimatedButton.h"
#include "ui/GameSceneNormalButton.h"
#include "ui/NormalButton.h"
#include "ui/PopUp.h"

// The operations buttons can name, split by whether they take a number. It is held by shared
// pointer, so prefabs that outlive the builder still find the operations when they are stamped
// out.
struct LayoutContext {
    std::map<std::string, std::function<void()>> actions;
    std::map<std::string, std::function<void(int)>> indexedActions;
};

namespace {

// Includes inside includes deeper than this are taken for a loop.
constexpr int MaxIncludeDepth = 16;

// A static inside a function is created at first use, so components can register from static
// initialisers of other source files whatever order those run in.
std::map<std::string, LayoutBuilder::ComponentFactory>& Factories() {
    static std::map<std::string, LayoutBuilder::ComponentFactory> factories;
    return factories;
}

// Keyed by resource path, such as "layouts/x.json". The files are const and shared, so clearing
// this map leaves objects and prefabs that still hold a file unharmed.
std::map<std::string, std::shared_ptr<const LayoutFile>>& Cache() {
    static std::map<std::string, std::shared_ptr<const LayoutFile>> cache;
    return cache;
}

// Prints a given text once per run, so a layout built again and again does not flood the output
// with the same complaint.
void Log(const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(message).second) std::fprintf(stderr, "brindlemoor: %s\n", message.c_str());
}

// The animations every pop-up has unless its layout gives its own.
const std::map<std::string, LayoutAnimation>& PopUpAnimations() {
    // The values are duration, delay, easing, scale from and to, alpha from and to, and the time
    // before fading out again. Opening thus takes 0.3 seconds, growing from 0.8 to full size while
    // alpha goes from 0 to 1.
    static const std::map<std::string, LayoutAnimation> clips = {
        {std::string(PopUp::OpenTrigger),
         {0.3f, 0, Ease::OutBack, std::pair{0.8f, 1.0f}, std::pair{0.0f, 1.0f}, std::nullopt}},
        {std::string(PopUp::CloseTrigger),
         {0.25f, 0, Ease::InCubic, std::pair{1.0f, 0.8f}, std::pair{1.0f, 0.0f}, std::nullopt}},
        {std::string(PopUp::QuickCloseTrigger),
         {0.12f, 0, Ease::Linear, std::pair{1.0f, 0.9f}, std::pair{1.0f, 0.0f}, std::nullopt}},
    };
    return clips;
}

const std::map<std::string, LayoutAnimation>& PressedAnimation() {
    static const std::map<std::string, LayoutAnimation> clips = {
        {std::string(AnimatedButton::pressedTriggerParameter),
         {0.18f, 0, Ease::OutBack, std::pair{0.88f, 1.0f}, std::nullopt, std::nullopt}},
    };
    return clips;
}

// What one build carries down the recursion. While a prefab is being stamped out, builder and
// built are null: errors then go to the log alone and no path is recorded for Find.
struct BuildState {
    LayoutBuilder* builder = nullptr;
    std::shared_ptr<LayoutContext> context;
    std::map<std::string, GameObject*>* built = nullptr;
    int includeDepth = 0;

    void Error(const std::string& message) {
        if (builder)
            builder->AddError(message);
        else
            Log(message);
    }
};

// With replace off, a clip already on the animator wins over the one given here; with it on, the
// one given here is added regardless.
void AddAnimations(GameObject& o, const std::map<std::string, LayoutAnimation>& clips, bool replace) {
    auto* animator = o.GetOrAddComponent<Animator>();
    // Pop-ups and buttons move while the game is paused.
    animator->scaledTime = false;
    for (const auto& entry : clips) {
        // Named, not bound: a lambda below keeps the clip, and clang 14 cannot capture a binding.
        const std::string& trigger = entry.first;
        const LayoutAnimation& clip = entry.second;
        if (!replace && animator->HasClip(trigger)) continue;
        // The clip only looks the group up when it plays, so the group has to be added here or the
        // fade would be skipped.
        if (clip.alpha) o.GetOrAddComponent<CanvasGroup>();
        animator->AddClip(trigger, [clip](GameObject& object) {
            std::vector<Tween*> tweens;
            if (clip.scale) {
                const auto [from, to] = *clip.scale;
                // The starting pose is set as soon as the clip plays, not when its delay ends, so
                // a delayed object does not show at full size first and then jump.
                object.transform().localScale = {from, from, 1};
                tweens.push_back(Tweens::Scale(&object, {to, to, 1}, clip.duration)
                                     ->SetEase(clip.ease)
                                     ->SetDelay(clip.delay));
            }
            if (clip.alpha) {
                if (auto* group = object.GetComponent<CanvasGroup>()) {
                    const auto [from, to] = *clip.alpha;
                    group->alpha = from;
                    // The tween callbacks hold a Ref instead of a bare pointer and test it before
                    // writing, so a group destroyed in mid-fade is left alone.
                    Ref<CanvasGroup> ref(group);
                    tweens.push_back(Tweens::Value(group, from, to, clip.duration, [ref](float a) {
                                         if (ref) ref->alpha = a;
                                     })->SetDelay(clip.delay));
                    // The fade back is timed from the end of the delay, not from the end of the
                    // fade in: with a delay of 0.5 and fadeOutAfter of 2 it starts at 2.5 seconds.
                    // A fadeOutAfter shorter than the duration makes both tweens write alpha at
                    // once.
                    if (clip.fadeOutAfter)
                        tweens.push_back(Tweens::Value(group, to, from, clip.fadeOutDuration, [ref](float a) {
                                             if (ref) ref->alpha = a;
                                         })->SetDelay(clip.delay + *clip.fadeOutAfter));
                }
            }
            return tweens;
        });
    }
}

// A picture that fails to load is logged but not counted as a layout error; the caller gets a null
// sprite and goes on.
SpritePtr LoadPicture(const std::string& path, const std::string& where, bool* missing) {
    std::string error;
    SpritePtr sprite = Sprite::Load(path, 100, &error);
    *missing = !sprite;
    if (!sprite)
        Log(where + ": picture " + path + " cannot be shown (" + error + "); a plain rectangle stands in");
    return sprite;
}

void AddImage(GameObject& o, const LayoutImage& spec, const std::string& where) {
    auto* image = o.AddComponent<Image>();
    image->color = spec.color;
    image->raycastTarget = spec.raycast;
    image->preserveAspect = spec.preserveAspect;
    image->cropToFill = spec.cover;
    image->cropFocus = spec.coverFocus;
    image->fillAmount = spec.fillAmount;
    image->fillOrigin = spec.fillFromRight ? Image::FillOrigin::Right : Image::FillOrigin::Left;
    image->type = spec.type == LayoutImage::Type::Sliced   ? Image::Type::Sliced
                  : spec.type == LayoutImage::Type::Filled ? Image::Type::Filled
                                                           : Image::Type::Simple;
    // A named picture takes precedence over cornerRadius, which is read only when no picture is
    // given.
    if (!spec.sprite.empty()) {
        bool missing = false;
        image->sprite = LoadPicture(spec.sprite, where, &missing);
        // Plainly a stand-in, not a finished look.
        if (missing && spec.color == Color::white()) image->color = Color::FromBytes(140, 90, 120, 200);
        if (image->sprite && spec.border) {
            const auto& b = *spec.border;
            image->sprite->border = {b[0], b[1], b[2], b[3]};
        }
    } else if (spec.cornerRadius > 0) {
        image->sprite = Sprite::Panel(spec.cornerRadius);
        // Slicing keeps the rounded corners at their own size when the panel is stretched. An
        // image asked to be Filled stays Filled.
        if (image->type == Image::Type::Simple) image->type = Image::Type::Sliced;
    }
}

void AddText(GameObject& o, const LayoutText& spec) {
    auto* text = o.AddComponent<Text>();
    text->text = spec.text;
    text->fontSize = spec.size;
    text->bold = spec.bold;
    text->color = spec.color;
    text->alignment = spec.alignment;
    text->wrap = spec.wrap;
    text->bestFit = spec.bestFit;
    text->bestFitMinSize = spec.minSize;
    text->lineSpacing = spec.lineSpacing;
    // Labels let touches through, so text lying on a button does not take the press from it.
    text->raycastTarget = false;
}

// Finds the operation a button names and passes it to add, which attaches it to whichever click
// event the caller uses. A button without an action is left unbound on purpose; an unknown name is
// an error, but the button stays.
void BindAction(const LayoutButton& spec, const std::string& where, BuildState& st,
                const std::function<void(std::function<void()>)>& add) {
    if (spec.action.empty()) return;
    // A number in the layout selects the other table, so an operation bound without a parameter is
    // not found here even if the name matches.
    if (spec.argument) {
        auto it = st.context->indexedActions.find(spec.action);
        if (it == st.context->indexedActions.end()) {
            st.Error(where + ": no operation named \"" + spec.action + "\" takes a number here");
            return;
        }
        // Function and number are copied into the listener. Binding the same name again later does
        // not change buttons already made.
        add([action = it->second, arg = *spec.argument] { action(arg); });
        return;
    }
    auto it = st.context->actions.find(spec.action);
    if (it == st.context->actions.end()) {
        st.Error(where + ": no operation named \"" + spec.action + "\" here");
        return;
    }
    add(it->second);
}

void AddButton(GameObject& o, const LayoutButton& spec, const std::string& where, BuildState& st) {
    using K = LayoutButton::Kind;
    // The standard control gives the pressed and disabled looks; the game's button the behaviour.
    auto* control = o.AddComponent<Button>();
    control->pressedScale = 0.96f;
    // A plain button has no game button on top, so its clicks come straight from the standard
    // control and it is disabled there.
    if (spec.kind == K::Plain) {
        control->interactable = spec.interactable;
        BindAction(spec, where, st, [control](std::function<void()> f) { control->onClick.AddListener(f); });
        return;
    }
    NormalButton* button = nullptr;
    switch (spec.kind) {
        case K::Animated:
            button = o.AddComponent<AnimatedButton>();
            break;
        case K::GameNormal:
            button = o.AddComponent<GameSceneNormalButton>();
            break;
        case K::GameAnimated:
            button = o.AddComponent<GameSceneAnimatedButton>();
            break;
        // Plain has already returned above, so what arrives here is a kind that needs no more than
        // the basic game button.
        default:
            button = o.AddComponent<NormalButton>();
            break;
    }
    // Replace is off here, and Populate adds the file's own clips afterwards with replace on, so a
    // layout can still change the pressed look.
    if (spec.kind == K::Animated || spec.kind == K::GameAnimated) AddAnimations(o, PressedAnimation(), false);
    button->_buttonSoundType =
        spec.supportSound ? ButtonSoundType::SupportButton : ButtonSoundType::NormalButton;
    if (!spec.interactable) button->Disable();
    BindAction(spec, where, st, [button](std::function<void()> f) { button->onClick().AddListener(f); });
}

// Declared ahead because Populate and BuildNode call each other.
GameObject* BuildNode(const LayoutNode& node, const std::shared_ptr<const LayoutFile>& file,
                      GameObject* parent, const std::string& parentPath, BuildState& st);

// The components and children of one object.
void Populate(GameObject& o, const LayoutNode& node, const std::shared_ptr<const LayoutFile>& file,
              const std::string& path, BuildState& st) {
    const std::string where = file->fileName + ": object \"" + path + "\"";
    // A camera keeps its ordinary transform and is moved back along z, so that objects at z 0 lie
    // in front of it; other objects get a RectTransform.
    if (node.camera) {
        o.tag = "MainCamera";
        o.transform().localPosition = {0, 0, -10};
        auto* camera = o.AddComponent<Camera>();
        camera->orthographicSize = node.camera->size;
        camera->backgroundColor = node.camera->background;
    } else {
        auto* rt = o.GetOrAddComponent<RectTransform>();
        // An object without a rect fills its parent, just like one that asks to stretch.
        if (!node.hasRect || node.rect.stretch) {
            rt->Stretch();
        } else {
            rt->anchorMin = node.rect.anchorMin;
            rt->anchorMax = node.rect.anchorMax;
            rt->pivot = node.rect.pivot;
            rt->anchoredPosition = node.rect.position;
            rt->sizeDelta = node.rect.size;
        }
    }
    if (node.scale != 1) o.transform().localScale = {node.scale, node.scale, 1};
    if (node.canvas) {
        auto* canvas = o.AddComponent<Canvas>();
        canvas->sortingLayerName = node.canvas->sortingLayer;
        canvas->sortingOrder = node.canvas->order;
        if (node.canvas->match) {
            canvas->matchWidthOrHeight = *node.canvas->match;
        } else {
            canvas->fitInside = true;
        }
    }
    if (node.groupAlpha) o.GetOrAddComponent<CanvasGroup>()->alpha = *node.groupAlpha;
    if (node.image) AddImage(o, *node.image, where);
    if (node.text) AddText(o, *node.text);
    if (node.mask) o.AddComponent<RectMask2D>();
    if (node.button) AddButton(o, *node.button, where, st);
    if (node.toggleGroup) o.AddComponent<ToggleGroup>();
    Toggle* toggle = nullptr;
    if (node.toggle) {
        toggle = o.AddComponent<Toggle>();
        // The starting state is set before a group is joined and without notifying, so building a
        // screen does not look like the player switching something.
        toggle->SetIsOnWithoutNotify(node.toggle->isOn);
        // The search starts at the parent and stops at the nearest group, so nested groups stay
        // apart and a group on the toggle's own object is not considered.
        for (Transform* t = o.transform().parent(); t; t = t->parent())
            if (auto* group = t->gameObject()->GetComponent<ToggleGroup>()) {
                toggle->SetGroup(group);
                break;
            }
    }
    if (node.scaler) o.AddComponent<ResolutionBasedScaler>();
    if (node.safeTop) o.AddComponent<SafeAreaTop>();

    // Children come before the steps below, since the toggle's graphic, the scroll content and the
    // component's wiring look them up by name.
    for (const LayoutNode& child : node.children) BuildNode(child, file, &o, path, st);

    // Only direct children are searched. There is no early exit, so among children of the same
    // name the last one is taken; the scroll content below follows the same rule.
    if (toggle && !node.toggle->graphic.empty())
        for (Transform* c : o.transform().children())
            if (c->gameObject()->name == node.toggle->graphic)
                toggle->graphic = c->gameObject()->GetComponent<Graphic>();
    if (node.scroll) {
        auto* scroll = o.AddComponent<ScrollRect>();
        scroll->horizontal = node.scroll->horizontal;
        scroll->vertical = node.scroll->vertical;
        scroll->inertia = node.scroll->inertia;
        for (Transform* c : o.transform().children())
            if (c->gameObject()->name == node.scroll->content)
                scroll->content = c->gameObject()->GetComponent<RectTransform>();
    }

    Component* component = nullptr;
    if (!node.component.empty()) {
        auto it = Factories().find(node.component);
        if (it == Factories().end()) {
            st.Error(where + ": no component named \"" + node.component + "\"");
        } else {
            // The factory adds the component to the object and returns it. After an unknown name
            // the pointer stays null, and both casts below then do nothing, so the object remains
            // with its plain parts.
            component = it->second(o);
        }
    }
    if (dynamic_cast<PopUp*>(component)) AddAnimations(o, PopUpAnimations(), false);
    // The file's own clips replace the defaults of the same name.
    if (!node.animations.empty()) AddAnimations(o, node.animations, true);
    if (auto* wired = dynamic_cast<ILayoutWired*>(component)) {
        if (st.builder) {
            // The refs hold references to this object, its description and the builder, so a
            // component may use them during Wire but must not keep them.
            LayoutRefs refs(*st.builder, o, node, file, st.context);
            wired->Wire(refs);
        } else {
            // Prefabs have no builder, yet LayoutRefs needs one to report to. This temporary one
            // still logs errors, but its list is dropped with it.
            LayoutBuilder scratch;
            LayoutRefs refs(scratch, o, node, file, st.context);
            wired->Wire(refs);
        }
    }
}

// Makes one object and what lies under it, or returns null before creating anything if its
// description cannot be found. The path is built from the names in the layout, such as
// "Panel/Title", and serves both messages and Find.
GameObject* BuildNode(const LayoutNode& node, const std::shared_ptr<const LayoutFile>& file,
                      GameObject* parent, const std::string& parentPath, BuildState& st) {
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    const LayoutNode* source = &node;
    std::shared_ptr<const LayoutFile> sourceFile = file;
    bool viaInclude = false;
    // Follow includes and templates to the object that describes itself.
    for (int hops = 0; !source->include.empty() || !source->use.empty(); ++hops) {
        const std::string at = sourceFile->fileName + ": object \"" + path + "\"";
        // This limit covers a chain followed for one object, for instance a template that uses
        // itself. Includes reached through children are counted by includeDepth below.
        if (hops >= MaxIncludeDepth) {
            st.Error(at + ": includes go deeper than " + std::to_string(MaxIncludeDepth) +
                     " files (does a file include itself?)");
            return nullptr;
        }
        if (!source->include.empty()) {
            auto included = LayoutBuilder::Load(source->include);
            if (!included) {
                st.Error(at + ": " + included.ErrorMessage());
                return nullptr;
            }
            if ((*included)->objects.size() != 1) {
                st.Error(at + ": the included " + (*included)->fileName + " must hold exactly one object");
                return nullptr;
            }
            // The file is stored before the pointer into it is taken, which keeps the description
            // alive while it is used, even if the cache is cleared.
            sourceFile = *included;
            source = &sourceFile->objects.front();
            viaInclude = true;
        } else {
            // Template names are looked up in the file reached so far, so an included file uses
            // its own templates and not those of the file that included it.
            auto it = sourceFile->templates.find(source->use);
            if (it == sourceFile->templates.end()) {
                st.Error(at + ": no template named \"" + source->use + "\"");
                return nullptr;
            }
            source = &it->second;
        }
    }
    // Catches a file that includes itself further down its own children: each chain there is
    // short, so the hop count alone would let the recursion run on.
    if (viaInclude && st.includeDepth >= MaxIncludeDepth) {
        st.Error(file->fileName + ": object \"" + path + "\": includes go deeper than " +
                 std::to_string(MaxIncludeDepth) + " files (does a file include itself?)");
        return nullptr;
    }
    GameObject* o = GameObject::Create(node.name, parent);
    // The first object made at a path keeps it; a later one with the same path is built as well
    // but cannot be reached through Find.
    if (st.built && !st.built->count(path)) (*st.built)[path] = o;
    if (viaInclude) ++st.includeDepth;
    if (source != &node) {
        // The made object's own description, placed and named by this one.
        LayoutNode merged = *source;
        merged.name = node.name;
        if (node.hasRect) {
            merged.rect = node.rect;
            merged.hasRect = true;
        }
        // Active state is taken over only if the file states it, so that a default does not switch
        // on an object its own description keeps hidden.
        if (node.activeGiven) merged.active = node.active;
        for (const LayoutNode& extra : node.children) merged.children.push_back(extra);
        Populate(*o, merged, sourceFile, path, st);
        o->SetActive(merged.active);
    } else {
        Populate(*o, node, file, path, st);
        // Set last, so a hidden object is fully populated and wired before it is switched off.
        o->SetActive(node.active);
    }
    // Balances the increment above; the failing returns all come before that, so the count cannot
    // drift.
    if (viaInclude) --st.includeDepth;
    return o;
}

}  // namespace

// Registering a name again replaces the earlier factory.
void LayoutBuilder::RegisterComponent(const std::string& name, ComponentFactory factory) {
    Factories()[name] = std::move(factory);
}

bool LayoutBuilder::HasComponent(const std::string& name) {
    return Factories().count(name) != 0;
}

const std::shared_ptr<LayoutContext>& LayoutBuilder::context() {
    if (!_context) _context = std::make_shared<LayoutContext>();
    return _context;
}

// This and the overload below fill separate tables, so one name can have a version with a number
// and one without.
void LayoutBuilder::Bind(const std::string& name, std::function<void()> action) {
    context()->actions[name] = std::move(action);
}

void LayoutBuilder::Bind(const std::string& name, std::function<void(int)> action) {
    context()->indexedActions[name] = std::move(action);
}

// The log drops repeats, but the list keeps each error, so a caller can still see that this build
// failed.
void LayoutBuilder::AddError(std::string message) {
    Log(message);
    _errors.push_back(std::move(message));
}

// Only a file that was read and parsed enters the cache. A failure is returned without being
// stored, so the next call tries again.
Expected<std::shared_ptr<const LayoutFile>> LayoutBuilder::Load(const std::string& file) {
    const std::string resource = "layouts/" + file + ".json";
    auto cached = Cache().find(resource);
    if (cached != Cache().end()) return cached->second;
    std::string error;
    auto text = Resources::LoadText(resource, &error);
    if (!text) return MakeError(resource + ": cannot be read: " + error);
    auto parsed = ParseLayout(*text, resource);
    if (!parsed) return parsed.GetError();
    auto shared = std::make_shared<const LayoutFile>(std::move(parsed).Value());
    Cache()[resource] = shared;
    return shared;
}

void LayoutBuilder::ClearCache() {
    Cache().clear();
}

std::vector<GameObject*> LayoutBuilder::Build(const std::string& file, GameObject* parent) {
    std::vector<GameObject*> made;
    auto layout = Load(file);
    if (!layout) {
        AddError(layout.ErrorMessage());
        return made;
    }
    _lastFile = (*layout)->fileName;
    BuildState st;
    st.builder = this;
    st.context = context();
    st.built = &_built;
    // The lambda fills local variables by reference and the list is returned right after, so
    // Deferred must run it before coming back.
    World::Current().Deferred([&] {
        for (const LayoutNode& node : (*layout)->objects)
            if (GameObject* o = BuildNode(node, *layout, parent, "", st)) made.push_back(o);
    });
    return made;
}

// An object on its way to destruction counts as missing. A failed lookup is recorded as an error
// naming the file loaded last, so this is meant for objects the caller cannot do without.
GameObject* LayoutBuilder::Find(const std::string& path) {
    auto it = _built.find(path);
    if (it != _built.end() && it->second && !it->second->IsDestroying()) return it->second;
    AddError(_lastFile + ": object \"" + path + "\" is missing, and the game needs it");
    return nullptr;
}

// Cannot be tapped away, unlike the notice about file problems, since there is no usable screen
// behind it.
void LayoutBuilder::ShowError(const std::string& message) {
    Log(message);
    ShowMessage("LayoutError", "This screen could not be built.\n\n" + message, false);
}

void LayoutBuilder::ShowFileProblems(const std::vector<std::string>& problems) {
    std::string message =
        "Some of the game's files could not be used, so pictures, sounds or texts may be "
        "missing. Reinstalling the game brings them back.\n";
    for (const std::string& problem : problems) message += "\n" + problem;
    ShowMessage("FileProblems", message + "\n\nTap to play on.", true);
}

void LayoutBuilder::ShowMessage(const std::string& name, const std::string& message, bool tapCloses) {
    // Captures copies, so the message does not depend on the caller's strings.
    World::Current().Deferred([name, message, tapCloses] {
        GameObject* canvasObject = GameObject::Create(name);
        canvasObject->AddComponent<RectTransform>();
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->sortingLayerName = "Overlay";
        canvas->sortingOrder = 1000;
        canvas->fitInside = true;
        GameObject* back = GameObject::Create("Background", canvasObject);
        back->AddComponent<RectTransform>()->Stretch();
        auto* image = back->AddComponent<Image>();
        image->color = Color::FromBytes(24, 28, 36);
        // Nothing behind a broken screen should take touches as if it were whole.
        image->raycastTarget = true;
        if (tapCloses) {
            auto* button = back->AddComponent<Button>();
            // The tap destroys the whole canvas, including the button that received it. The Ref
            // makes a second tap before that takes effect harmless once the object is gone.
            Ref<GameObject> whole(canvasObject);
            button->onClick.AddListener([whole] {
                if (whole) GameObject::Destroy(whole.get());
            });
        }
        // Created after the background so that it is drawn over it, and closed to touches below so
        // that a tap on the words still reaches the button.
        GameObject* label = GameObject::Create("Message", canvasObject);
        auto* rt = label->AddComponent<RectTransform>();
        rt->Stretch();
        // Offsets of 60 and -60 from a stretched rect leave a margin of 60 on all four sides.
        rt->SetOffsetMin({60, 60});
        rt->SetOffsetMax({-60, -60});
        auto* text = label->AddComponent<Text>();
        text->text = message;
        text->fontSize = 40;
        text->wrap = true;
        text->bestFit = true;
        text->bestFitMinSize = 20;
        text->color = Color::FromBytes(255, 214, 200);
        text->raycastTarget = false;
    });
}

LayoutRefs::LayoutRefs(LayoutBuilder& builder, GameObject& self, const LayoutNode& node,
                       std::shared_ptr<const LayoutFile> file, std::shared_ptr<LayoutContext> context)
    : _builder(builder), _self(self), _node(node), _file(std::move(file)), _context(std::move(context)) {}

// Walks down one name at a time through direct children: "Panel/Close" finds Panel, moves start to
// 6, then finds Close. An empty path gives the object itself, and the first live child of a name
// wins.
GameObject* LayoutRefs::Object(const std::string& path) {
    GameObject* at = &_self;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        GameObject* next = nullptr;
        for (Transform* c : at->transform().children())
            if (c->gameObject()->name == part && !c->gameObject()->IsDestroying()) {
                next = c->gameObject();
                break;
            }
        if (!next) {
            Fail(path, "is missing");
            return nullptr;
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// A missing path has already been reported by Object and gives an empty list, the same as an
// object without children.
std::vector<GameObject*> LayoutRefs::Children(const std::string& path) {
    std::vector<GameObject*> out;
    if (GameObject* o = Object(path))
        for (Transform* c : o->transform().children()) out.push_back(c->gameObject());
    return out;
}

// The message continues a sentence that starts with the object's path, so callers pass wording
// such as "is missing".
void LayoutRefs::Fail(const std::string& path, const std::string& message) {
    std::string full = _node.path;
    if (!path.empty()) full += "/" + path;
    _builder.AddError(_file->fileName + ": object \"" + full + "\" " + message + " (the " + _node.component +
                      " component needs it)");
}

// An absent setting quietly gives the fallback; one of the wrong kind gives it too, but is
// reported.
float LayoutRefs::Number(std::string_view key, float fallback) {
    const JsonValue* v = Setting(key);
    if (!v) return fallback;
    if (v->kind != JsonValue::Kind::Integer && v->kind != JsonValue::Kind::Float) {
        Fail("", "setting \"" + std::string(key) + "\" needs a number, got " + v->Describe() + ";");
        return fallback;
    }
    return static_cast<float>(v->number);
}

int LayoutRefs::Int(std::string_view key, int fallback) {
    const JsonValue* v = Setting(key);
    if (!v) return fallback;
    // A fraction such as 2.5 is refused instead of cut, and the range test keeps the cast below
    // from changing the value.
    if (v->kind != JsonValue::Kind::Integer || v->integer < INT32_MIN || v->integer > INT32_MAX) {
        Fail("", "setting \"" + std::string(key) + "\" needs a whole number, got " + v->Describe() + ";");
        return fallback;
    }
    return static_cast<int>(v->integer);
}

Color LayoutRefs::ColorOf(std::string_view key, Color fallback) {
    const JsonValue* v = Setting(key);
    if (!v) return fallback;
    // Anything but a string skips the parser and ends in the same error as a string that is no
    // colour.
    auto c = v->kind == JsonValue::Kind::String ? ParseColor(v->text) : std::nullopt;
    if (!c) {
        Fail("", "setting \"" + std::string(key) + "\" needs a colour like \"#RRGGBB\", got " +
                     v->Describe() + ";");
        return fallback;
    }
    return *c;
}

// The returned prefab can be used long after this object is gone. An unknown name is reported and
// gives an empty prefab.
Prefab LayoutRefs::Template(const std::string& name) {
    auto it = _file->templates.find(name);
    if (it == _file->templates.end()) {
        Fail("", "needs a template named \"" + name + "\" in the file;");
        return {};
    }
    auto file = _file;
    auto context = _context;
    // A bare pointer is enough here because the lambda also holds the file that owns the node, and
    // that file is const.
    const LayoutNode* node = &it->second;
    return Prefab{name, [file, context, node](GameObject& o) {
                      // No builder is set, since the one that made the screen may no longer exist.
                      // Operations are looked up in the shared context at stamping time, so those
                      // bound after the screen was built are found too.
                      BuildState st;
                      st.context = context;
                      Populate(o, *node, file, node->name, st);
                      o.SetActive(node->active);
                  }};
}
