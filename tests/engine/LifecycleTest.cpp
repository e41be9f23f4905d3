/*
 * Exercises the life of objects and components: when each lifecycle step runs, how parents affect
 * placement and activity, and what survives a scene switch. Journal components write "label.Step"
 * lines to the fixture's log, and most of the order checks compare that whole log with an expected
 * list. Frames(n) moves the world on. Destroy and LoadScene only ask for a change that happens at
 * the end of the frame, so tests look at the state both before and after a frame.
 */
#include "EngineTestSupport.h"

using Log = std::vector<std::string>;

TEST_F(WorldTest, StepsRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    GameObject* a = GameObject::Create("a");
    // Holds Awake back until the lambda returns. Without it the step could run before log and
    // label are set, and its line would be lost or unnamed.
    World::Current().Deferred([&] {
        auto* j = a->AddComponent<Journal>();
        j->log = &log;
        j->label = "a";
        EXPECT_TRUE(log.empty()) << "Awake ran before the build was complete";
    });
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    // A Ref reads as null once its target is gone, so it can still be tested after the frame in
    // which a raw pointer would dangle.
    Ref<Journal> ref(a->GetComponent<Journal>());
    log.clear();
    GameObject::Destroy(a);
    EXPECT_TRUE(ref) << "destroyed before the end of the frame";
    EXPECT_TRUE(log.empty());
    Frames(1);
    // The object still gets its Update in the frame that destroys it; OnDisable and OnDestroy
    // follow.
    EXPECT_EQ(log, (Log{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(WorldTest, ComponentAddedDuringAFrameStartsInTheNext) {
    struct Adder : Component {
        Log* log = nullptr;
        // Update runs in both frames of the test, and this flag keeps the second from adding
        // another Journal.
        bool added = false;
        void Update() override {
            if (added) return;
            added = true;
            World::Current().Deferred([&] {
                auto* j = gameObject()->AddComponent<Journal>();
                j->log = log;
                j->label = "late";
            });
        }
    };
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Adder>()->log = &log;
    Frames(1);
    // Awake and OnEnable run within the frame that adds the component, but Start and the first
    // Update wait for the next one.
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(WorldTest, InactiveObjectsWakeOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    // Switched off before the Journal is added, so the child is inactive through its parent while
    // its own flag stays on.
    parent->SetActive(false);
    auto* j = child->AddComponent<Journal>();
    j->log = &log;
    j->label = "c";
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"c.OnDisable"}));
    log.clear();
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c.OnEnable"})) << "Awake and Start run once only";
    j->SetEnabled(false);
    Frames(1);
    // The log was not cleared after the OnEnable check, so that line is still expected in front.
    EXPECT_EQ(log, (Log{"c.OnEnable", "c.OnDisable"})) << "a disabled component gets no Update";
}

TEST_F(WorldTest, ChildrenAreDestroyedFirstAndEveryReferenceReadsNone) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    for (auto [o, name] : {std::pair{root, "root"}, {mid, "mid"}, {leaf, "leaf"}}) {
        auto* j = o->AddComponent<Journal>();
        j->log = &log;
        j->label = name;
    }
    Ref<GameObject> refs[] = {root, mid, leaf};
    log.clear();
    GameObject::Destroy(root);
    Frames(1);
    Log destroyed;
    for (auto& line : log)
        if (line.ends_with("OnDestroy")) destroyed.push_back(line);
    // Destroying the root takes the whole subtree, deepest first, so a child's OnDestroy runs
    // before its parent's.
    EXPECT_EQ(destroyed, (Log{"leaf.OnDestroy", "mid.OnDestroy", "root.OnDestroy"}));
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(World::Current().objectCount(), 0u);
}

TEST_F(WorldTest, DestroyingAComponentLeavesItsObject) {
    GameObject* o = GameObject::Create("o");
    Ref<Journal> j(o->AddComponent<Journal>());
    GameObject::Destroy(j.get());
    // Lookup hides the component as soon as Destroy is called, although the Ref is only required
    // to read null after the frame.
    EXPECT_EQ(o->GetComponent<Journal>(), nullptr) << "a component on its way out is not found";
    Frames(1);
    EXPECT_FALSE(j);
    EXPECT_TRUE(Ref<GameObject>(o));
}

TEST_F(WorldTest, WorldPlacementGoesThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->transform().localPosition = {1, 1, 0};
    // The parent's scale applies before its position: x = 10 + 2 * 1 = 12, y = 0 + 2 * 1 = 2.
    EXPECT_EQ(child->transform().position(), Vector3(12, 2, 0));

    child->transform().SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5.
    EXPECT_EQ(child->transform().localPosition, Vector3(-5, 0, 0));

    GameObject* other = GameObject::Create("other");
    other->transform().localPosition = {-3, 4, 0};
    // With true the local values are recomputed to keep the world placement: 0 - (-3) = 3 and 0 -
    // 4 = -4, which is the local position checked after the next move.
    child->transform().SetParent(&other->transform(), true);
    EXPECT_EQ(child->transform().position(), Vector3(0, 0, 0)) << "world placement kept";
    EXPECT_EQ(child->transform().lossyScale(), Vector3(2, 2, 1));
    // With false the local numbers stay as they are, so the child moves in the world.
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(child->transform().localPosition, Vector3(3, -4, 0)) << "local placement kept";

    // The arm's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and shifted by
    // 10, giving (10, 2). The checks allow a tolerance because sine and cosine round.
    parent->transform().localRotationZ = 90;
    GameObject* arm = GameObject::Create("arm", parent);
    arm->transform().localPosition = {1, 0, 0};
    EXPECT_NEAR(arm->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(arm->transform().position().y, 2, 1e-4);
}

TEST_F(WorldTest, SiblingOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0)->gameObject(), c);
    // The order is now c, a, b.
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(1)->gameObject(), b);
    EXPECT_EQ(p->transform().GetChild(2)->gameObject(), a);
    // An index past the end is clamped to the last place, 2 of the three children.
    a->transform().SetSiblingIndex(99);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    // A parent never goes under its own child.
    p->transform().SetParent(&a->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(WorldTest, SceneLoadsKeepOnlyPersistentObjects) {
    std::vector<std::string> loaded;
    World& w = World::Current();
    // This Journal is here for the last check of the test: it must be gone by then, leaving the
    // keeper's as the one found.
    w.RegisterScene("One", [] { GameObject::Create("from one")->AddComponent<Journal>(); });
    w.RegisterScene("Two", [] { GameObject::Create("from two"); });
    GameObject* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    auto* listener = keeper->AddComponent<Journal>();
    w.OnSceneLoaded(listener, [&](const std::string& name) { loaded.push_back(name); });

    EXPECT_TRUE(w.LoadSceneImmediate("One"));
    EXPECT_NE(w.Find("from one"), nullptr);
    // An unregistered name is refused with false, and no switch is scheduled.
    EXPECT_FALSE(w.LoadScene("Nowhere"));
    EXPECT_TRUE(w.LoadScene("Two"));
    EXPECT_NE(w.Find("from one"), nullptr) << "the old scene lives until the end of the frame";
    Frames(1);
    EXPECT_EQ(w.Find("from one"), nullptr);
    EXPECT_NE(w.Find("from two"), nullptr);
    EXPECT_NE(w.Find("keeper"), nullptr);
    EXPECT_EQ(w.activeScene(), "Two");
    // Immediate and deferred loads both notify, and the registration outlives both switches
    // because its owner is persistent.
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(FindObjectOfType<Journal>(), listener);
}

TEST_F(WorldTest, InstantiateWakesTheCopyOnlyWhenComplete) {
    struct NeedsPartner : Component {
        // Has no initial value: the prefab's build function must set it before Awake writes
        // through it.
        int* seen;
        void Awake() override { *seen = gameObject()->transform().childCount(); }
    };
    // Stays -1 if Awake never runs, which tells that case apart from a count of 0.
    int seen = -1;
    Prefab prefab{"Thing", [&](GameObject& o) {
                      o.AddComponent<NeedsPartner>()->seen = &seen;
                      // Added after the component on purpose: Awake sees one child only if it
                      // waits for the whole build function to finish.
                      GameObject::Create("part", &o);
                  }};
    GameObject* copy = GameObject::Instantiate(prefab);
    EXPECT_EQ(copy->name, "Thing");
    EXPECT_EQ(seen, 1);
    // The third field decides whether the copy starts active.
    Prefab hidden{"Hidden", [](GameObject&) {}, false};
    EXPECT_FALSE(GameObject::Instantiate(hidden)->activeSelf());
}
