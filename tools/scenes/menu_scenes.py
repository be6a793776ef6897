#!/usr/bin/env python3
"""Writes the menu scenes (MainMenu, LevelSelection, PlayerSelection) into
assets/scenes/. The scenes are authored here, in code, so that a layout change
is one edit instead of a hundred JSON lines; the JSON files are what the game
loads and what the validator checks.

Layout rule: the canvas is 1280x720 at the reference and matches width and
height half each, so a portrait 720x1280 window gives 720x1280 canvas units and
800x600 gives about 1108x831. Everything centred fits in 700x700 units, and
what sits at the edges is anchored to its corner.

Run: python3 tools/scenes/menu_scenes.py [output folder, default assets/scenes]
(the Gameplay scene the car stats come from is always read from assets/scenes).
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "assets", "scenes")

# Labels go through the text table when the localization components are built
# in; the English text stays as the authored fallback.
LOCALIZED = True
LANG_KEYS = {}  # key -> (zh, en), written into the table block by lang_block()

CENTRE = (0.5, 0.5)


def rect(anchor=CENTRE, pos=(0, 0), size=(100, 100), anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return rect((0, 0), (0, 0), (-inset, -inset), anchor_max=(1, 1))


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def image(sprite, raycast=False, color=None, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(key, zh, en, size=28, align="MiddleCenter", bold=False, outline=False, color=None):
    c = {"type": "Text", "text": en, "fontSize": size, "alignment": align, "raycastTarget": False}
    if bold:
        c["bold"] = True
    if outline:
        c["outline"] = True
    if color:
        c["color"] = color
    comps = [c]
    if key:
        LANG_KEYS[key] = (zh, en)
        if LOCALIZED:
            comps.append({"type": "LocalizationText", "key": key})
    return comps


def label(name, key, zh, en, anchor=CENTRE, pos=(0, 0), size=(300, 60), font=28, **kw):
    return obj(name, [rect(anchor, pos, size)] + text(key, zh, en, size=font, **kw))


def call(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["int"] = arg
    return b


def button(name, sprite, calls, anchor=CENTRE, pos=(0, 0), size=(300, 72), key=None, zh="", en="",
           font=28, children=None, active=True, extra=None, pivot=None, focus_first=False, labelled=False):
    """labelled: a caption the code fills in at run time, empty until then."""
    kids = []
    if key or en or labelled:
        kids.append(obj("Label", [stretch()] + text(key, zh, en, size=font, bold=True, outline=True)))
    kids += children or []
    comps = [rect(anchor, pos, size, pivot=pivot), image(sprite, raycast=True), {"type": "Button", "onClick": calls}]
    if focus_first:
        comps[2]["focusFirst"] = True
    comps += extra or []
    return obj(name, comps, kids, active=active)


# Rewards that stand for a watched video, on a build that shows no videos:
# seconds between two presses (see VideoCooldown). A level win pays about
# 600 to 800 coins in a minute or two of play; these keep the videos a bonus
# beside it instead of the quickest way to coins.
STORE_VIDEO_COOLDOWN = 20 * 60
UNLOCK_VIDEO_COOLDOWN = 60 * 60


def video_cooldown(key, seconds, label_path):
    return {"type": "VideoCooldown", "key": key, "seconds": seconds, "label": label_path}


def dim_panel(name, box_size, children, active=False, extra=None, box_extra=None):
    """A full-screen dim layer (it takes the clicks that miss the box) with a box."""
    return obj(name, [stretch(), image("UI/white", raycast=True, color=[0, 0, 0, 0.6])] + (extra or []),
               [obj("Box", [rect(CENTRE, (0, 0), box_size), image("UI/panel", raycast=True)] + (box_extra or []),
                    children)],
               active=active)


def message_panel(name, title, text_name, left, right):
    """A question or message over the scene: a title, a text the code fills, two buttons."""
    key, zh, en = title
    return dim_panel(name, (620, 340), [
        label("Title", key, zh, en, (0.5, 1), (0, -56), (560, 64), font=38, bold=True),
        obj(text_name, [rect(CENTRE, (0, 10), (560, 110))] + text(None, "", "", size=28)),
        left, right,
    ])


def bridge():
    return obj("Bridge", [{"type": "Constant", "isTest": True}, {"type": "RewardNode"}])


def canvas(children):
    # Wide, short windows keep the reference height: the car and the buttons
    # under it would otherwise close in on each other.
    return obj("Canvas", [{"type": "Canvas", "keepReferenceHeight": True}, stretch()], children)


def loading_screen(path_bar_fill=None, slider=False):
    """An opaque screen over everything: the buttons under it cannot be pressed twice."""
    bar_children = [obj("Fill", [stretch(6), image("UI/loading_bar_fill", imageType="Filled",
                                                      fillMethod="Horizontal", fillAmount=0)]
                        + ([] if slider else [{"type": "FillOnStart", "from": 0, "to": 1, "duration": 3.0}]))]
    bar_comps = [rect(CENTRE, (0, -160), (520, 28)), image("UI/loading_bar_bg")]
    if slider:
        bar_comps.append({"type": "Slider", "fill": path_bar_fill, "value": 0})
    return obj("LoadingScreen", [stretch(), image("UI/background", raycast=True)], [
        obj("Logo", [rect(CENTRE, (0, 90), (460, 230)), image("UI/logo", preserveAspect=True)]),
        label("Label", "common.loading", "加载中……", "Loading...", pos=(0, -100), size=(600, 60),
              bold=True, outline=True),
        obj("Bar", bar_comps, bar_children),
    ], active=False)


# ---------------------------------------------------------------------------
# The 3D backdrop shared by the menus: a lit car park at dusk, seen low.

CONES = ([-3, 0, 2.5], [3.2, 0, 2.2])


def backdrop(cars, camera_pos=(0, 1.9, 6.6), camera_rot=(-9, 0, 0), pedestal=(0, 0.06, 0), min_hfov=None,
             cones=CONES):
    ground = obj("Ground", [], [
        # The grass lies beyond the shadows' reach: it takes none, and needs no finer cells to cull.
        obj("Grass", [{"type": "MeshRenderer", "mesh": "plane", "size": [160, 1, 160], "segments": 4,
                       "castShadows": False, "receiveShadows": False,
                       "material": {"color": "#6f8f4e", "texture": "Textures/grass", "uvTiling": [40, 40],
                                    "smoothness": 0.05}}], position=[0, -0.02, -30]),
        obj("Lot", [{"type": "MeshRenderer", "mesh": "plane", "size": [26, 1, 30], "castShadows": False,
                     "material": {"color": "#4a4a50", "texture": "Textures/asphalt", "uvTiling": [6.5, 7.5],
                                  "smoothness": 0.12}}], position=[0, 0, -6]),
        obj("Pedestal", [{"type": "MeshRenderer", "mesh": "cylinder", "size": [6.2, 0.12, 6.2],
                          "material": {"color": "#d9dde4", "smoothness": 0.5}}], position=list(pedestal)),
    ])
    scenery = [
        # No buildings: on software renderers they cost more than the rest of the backdrop.
        obj("TreeFarL", [], prefab="Visual/Tree", position=[-16, 0, -30]),
        obj("TreeFarR", [], prefab="Visual/Tree", position=[18, 0, -34]),
        obj("TreeL", [], prefab="Visual/Tree", position=[-7.5, 0, -7]),
        obj("TreeR", [], prefab="Visual/Tree", position=[8, 0, -9]),
        obj("LampL", [], prefab="Visual/Lamp", position=[-5, 0, -3], rotation=[0, 90, 0]),
        obj("LampR", [], prefab="Visual/Lamp", position=[5, 0, -3], rotation=[0, -90, 0]),
        obj("ParkedA", [], prefab="Visual/ParkedCar_Blue", position=[-6, 0, -11], rotation=[0, 90, 0]),
        obj("ParkedB", [], prefab="Visual/ParkedCar_White", position=[6.5, 0, -12], rotation=[0, -90, 0]),
        obj("ConeA", [], prefab="Visual/Cone", position=list(cones[0])),
        obj("ConeB", [], prefab="Visual/Cone", position=list(cones[1])),
    ]
    return [
        obj("Sun", [{"type": "Light", "color": "#ffd2a1", "intensity": 2.4, "shadows": "Soft",
                     "shadowStrength": 0.7, "ambientColor": "#8fa3c4", "ambientGroundColor": "#7a6650"}],
            rotation=[-28, 140, 0]),
        obj("MenuCamera", [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 300,
                            "fog": True, "fogStart": 30, "fogDensity": 0.01, "exposure": 0.95,
                            "shadowDistance": 12, "renderScale": 0.5},
                           # Drawn once while nothing in the view moves, then shown as that picture.
                           {"type": "StillBackdrop"},
                           {"type": "AudioListener"}]
                          # A tall window widens the view so the car on show stays whole.
                          + ([{"type": "CameraFraming", "minHorizontalFov": min_hfov}] if min_hfov else []),
            tag="MainCamera", position=list(camera_pos), rotation=list(camera_rot)),
        ground,
    ] + scenery + cars


# The player cars, in the order of the Gameplay scene's playableCars (a car's
# position is the same in both, and stored records keep it).
CAR_TEXTS = [
    # name in the scenes, zh, en, text key
    ("Car_Sedan", "家用轿车", "Family Sedan", "cars.sedan"),
    ("Car_Sports", "跑车", "Sports Car", "cars.sports"),
    ("Car_Muscle", "肌肉车", "Muscle Car", "cars.muscle"),
    ("Car_Hatchback", "两厢车", "Hatchback", "cars.hatchback"),
    ("Car_Pickup", "皮卡", "Pickup", "cars.pickup"),
    ("Car_Van", "面包车", "Van", "cars.van"),
]


def clamp_stat(x):
    return max(0, min(100, int(x + 0.5)))


def car_stats(mass, controller):
    """The three bars (0..100) from the car's handling as the Gameplay scene authors it:
    speed from the top speed (60..140 km/h), acceleration from the drive force per kg
    (1.5..4 m/s^2), handling half from the turning circle (wheelbase over the sine of
    the steering lock, 6 m..3.5 m) and half from the tyres' grip (1.1..1.9)."""
    speed = (controller["maxSpeed"] - 60) * 100 / 80
    acceleration = (controller["motorForce"] / mass - 1.5) * 40
    turning = controller["wheelbase"] / math.sin(math.radians(controller["maxSteerAngle"]))
    turn = max(0.0, min(1.0, (6.0 - turning) / 2.5))
    grip = max(0.0, min(1.0, (controller["grip"] - 1.1) / 0.8))
    return clamp_stat(speed), clamp_stat(50 * turn + 50 * grip), clamp_stat(acceleration)


def car_price(stats, free_stats):
    """A car costs what its bars give beyond the free car's: 80 coins a point, in
    hundreds. A car no better than the free one is free too, so no car costs
    more than a better one. A level win pays 600 to 800 coins, so the best car
    takes a dozen wins and the next one up a win or two."""
    worth = sum(stats) - sum(free_stats)
    if worth <= 0:
        return 0
    return max(500, int(round(worth * 80 / 100.0)) * 100)


def player_cars():
    with open(os.path.join(SCENES, "Gameplay.json"), encoding="utf-8") as f:
        gameplay = json.load(f)
    objects = {o["name"]: o for o in gameplay["objects"]}
    order = next(c["playableCars"] for o in gameplay["objects"] for c in o.get("components", [])
                 if c["type"] == "QZ_GameController")
    if order != [t[0] for t in CAR_TEXTS]:
        sys.exit("menu_scenes.py: CAR_TEXTS must follow the Gameplay scene's playableCars: %s" % order)
    def stats_of(name):
        components = {c["type"]: c for c in objects[name]["components"]}
        return car_stats(components["Rigidbody"]["mass"], components["CarController"])
    free_stats = stats_of(CAR_TEXTS[0][0])  # every player's own car
    cars = []
    for position, (name, zh, en, key) in enumerate(CAR_TEXTS):
        stats = stats_of(name)
        price = 0 if position == 0 else car_price(stats, free_stats)
        cars.append((name, "Visual/" + name, zh, en) + stats + (price > 0, price, key))
    return cars


# name in the scene, prefab, zh, en, speed, handling, acceleration, locked, price, text key
CARS = player_cars()


def display_car(name, prefab, active=True, spin=20):
    return obj(name, [{"type": "Turntable", "degreesPerSecond": spin}] if spin else [],
               [obj("Visual", [], prefab=prefab)], active=active, position=[0, 0.12, 0], rotation=[0, 210, 0])


def coin_bar(path_hint, anchor=(0, 1), pos=(150, -50)):
    return obj("Coins", [rect(anchor, pos, (260, 64)), image("UI/panel")], [
        obj("CoinIcon", [rect((0, 0.5), (36, 0), (44, 44)), image("UI/coin")]),
        obj("CoinsText", [rect((0, 0.5), (150, 0), (180, 56))] +
            text(None, "", "0", size=32, bold=True, align="MiddleCenter")),
    ])


def channel_buttons():
    """The buttons only some store channels show (each ButtonMgr decides at start), under the coins on the
    left: the age-rating badge, then the rest. ButtonColumn stacks the shown ones without holes."""
    kinds = [("RewardButton", "REWARD", "clickReward", "btn.reward", "看视频领奖励", "Watch for a reward"),
             ("MoreGamesButton", "MOREGAME", "more", "btn.more_games", "更多游戏", "More games"),
             ("PrivacyButton", "YINSI", "clickYS", "btn.privacy", "隐私政策", "Privacy policy"),
             ("SupportButton", "KEFU", "kefu", "btn.support", "联系客服", "Support"),
             ("LanguageButton", "LANG", "changeLang", "btn.lang", "English", "中文")]
    path = "Canvas/ChannelButtons/"
    # Left-aligned, hanging from the column's top edge: ButtonColumn sets their heights.
    column = [age_badge(path + "AgeBadge")]
    for name, kind, method, key, zh, en in kinds:
        column.append(button(name, "UI/button", [call(path + name, "ButtonMgr", method)],
                             (0, 1), (0, 0), (220, 52), key=key, zh=zh, en=en, font=19, pivot=(0, 0.5),
                             extra=[{"type": "ButtonMgr", "name": kind}]))
    return obj("ChannelButtons", [rect((0, 1), (20, -96), (260, 420), pivot=(0, 1)),
                                  {"type": "ButtonColumn", "spacing": 14}], column)


def age_badge(path):
    """The age-rating badge: its picture, or the text when the player is an adult."""
    return button("AgeBadge", "UI/panel", [call(path, "ButtonMgr", "ClickAge")], (0, 1), (0, 0),
                  (260, 48), pivot=(0, 0.5), extra=[{"type": "ButtonMgr", "name": "AGE"}], children=[
                      obj("img", [rect((0, 0.5), (26, 0), (40, 40)), image("My/Textrues/8")]),
                      obj("Text", [rect((0, 0), (10, 0), (-20, 0), anchor_max=(1, 1))] +
                          text("btn.age_text", "本游戏适合18岁以上玩家", "For players aged 18 and over", size=17)),
                  ])


# ---------------------------------------------------------------------------
# The panels opened from Settings; each closes itself and goes back to Settings.

def open_sub_panel(name, x, panel, key, zh, en):
    return button(name, "UI/button", [call("Canvas/" + panel, "PanelShow", "Show")], pos=(x, -210),
                  size=(140, 68), key=key, zh=zh, en=en, font=24)


def sub_panel(name, box_size, title, rows, close_pos=(0, -165), close_size=(260, 68), after_close=None,
              title_rect=((0, -52), (560, 64)), box_extra=None):
    key, zh, en = title
    close = button("CloseButton", "UI/button_red", [call("Canvas/" + name, "PanelShow", "Hide")],
                   pos=close_pos, size=close_size, key="common.close", zh="关闭", en="Close", font=24)
    heading = label("Title", key, zh, en, (0.5, 1), title_rect[0], title_rect[1], font=36, bold=True, outline=True)
    return dim_panel(name, box_size, [heading] + rows + [close] + (after_close or []),
                     extra=[{"type": "PanelShow"}], box_extra=box_extra)


def setting_name(key, zh, en, x=130, size=(260, 60), font=28):
    return label("Name", key, zh, en, (0, 0.5), (x, 0), size, font=font, align="MiddleLeft", bold=True)


def volume_panel():
    box = "Canvas/VolumePanel/Box/"
    def row(name, y, which, key, zh, en):
        path = box + name
        def step(button_name, sign, method, x):
            return button(button_name, "UI/button", [call(path, "VolumeRow", method)], pos=(x, 0), size=(64, 64),
                          en=sign, font=34)
        return obj(name, [rect(CENTRE, (0, y), (560, 72)), {"type": "VolumeRow", "which": which,
                                                             "value": path + "/Value"}], [
            setting_name(key, zh, en),
            step("Quieter", "-", "Quieter", 60),
            label("Value", None, "", "100", pos=(140, 0), size=(90, 60), font=28, bold=True),
            step("Louder", "+", "Louder", 220),
        ])
    rows = [row("MasterRow", 110, "master", "settings.volume_master", "总音量", "Master volume"),
            row("MusicRow", 20, "music", "settings.volume_music", "音乐", "Music"),
            row("EffectsRow", -70, "effects", "settings.volume_effects", "音效", "Effects")]
    return sub_panel("VolumePanel", (640, 460), ("settings.volume", "音量", "Volume"), rows)


def graphics_panel():
    box = "Canvas/GraphicsPanel/Box/"
    def row(name, y, key, zh, en, choice):
        # The choice's label shows the current setting; the code writes it.
        calls, comp = choice
        return obj(name, [rect(CENTRE, (0, y), (560, 72))], [
            setting_name(key, zh, en),
            button("Choice", "UI/button", calls, (1, 0.5), (-120, 0), (230, 64), font=24, labelled=True,
                   extra=[comp]),
        ])
    def cycle(row_name, setting):
        return ([call(box + row_name + "/Choice", "GraphicsChoice", "Next")],
                {"type": "GraphicsChoice", "setting": setting})
    rows = [row("ShadowsRow", 110, "settings.shadows", "阴影", "Shadows", cycle("ShadowsRow", "shadows")),
            # The switch handles its own clicks.
            row("BlurRow", 20, "settings.blur", "动态模糊", "Motion blur",
                ([], {"type": "MotionBlurSwitch", "onKey": "settings.on", "offKey": "settings.off"})),
            row("ScaleRow", -70, "settings.render_scale", "3D 画质", "3D render scale",
                cycle("ScaleRow", "renderScale"))]
    return sub_panel("GraphicsPanel", (640, 460), ("settings.graphics", "画面", "Graphics"), rows)


# The driving keys a player can bind, top to bottom.
KEY_ACTIONS = [
    # row name, action, text key, zh, en
    ("ThrottleRow", "throttle", "keys.throttle", "油门", "Throttle"),
    ("BrakeRow", "brake", "keys.brake", "刹车 / 倒车", "Brake / reverse"),
    ("LeftRow", "left", "keys.left", "左转", "Steer left"),
    ("RightRow", "right", "keys.right", "右转", "Steer right"),
    ("HandbrakeRow", "handbrake", "keys.handbrake", "手刹", "Handbrake"),
    ("NitroRow", "nitro", "keys.nitro", "氮气加速", "Nitro"),
    ("CameraRow", "camera", "keys.camera", "切换视角", "Camera view"),
]


def keys_panel():
    box = "Canvas/KeysPanel/Box"
    rows = []
    for i, (name, action, key, zh, en) in enumerate(KEY_ACTIONS):
        rows.append(obj(name, [rect(CENTRE, (0, 190 - 50 * i), (560, 46))], [
            setting_name(key, zh, en, x=150, size=(300, 44), font=26),
            # Its label shows the key bound now; pressing it waits for the next key.
            button("Key", "UI/button", [call(box + "/" + name + "/Key", "KeyBindingRow", "Listen")], (1, 0.5),
                   (-115, 0), (230, 38), font=24, labelled=True, extra=[{"type": "KeyBindingRow", "action": action}]),
        ]))
    rows.append(button("ResetButton", "UI/button", [call(box, "KeyBindingsPanel", "ResetToDefaults")],
                       pos=(-140, -200), size=(260, 60), key="keys.reset", zh="恢复默认", en="Reset to defaults",
                       font=24))
    # Over the whole box while a row waits for its key.
    prompt = obj("Prompt", [stretch(), image("UI/white", raycast=True, color=[0, 0, 0, 0.75])], [
        label("Label", "keys.prompt", "请按一个键（Esc 取消）", "Press a key (Esc cancels)", size=(560, 200), font=30,
              bold=True, outline=True),
    ], active=False)
    return sub_panel("KeysPanel", (640, 580), ("settings.keys", "按键", "Keys"), rows, close_pos=(140, -200),
                     close_size=(260, 60), after_close=[prompt], title_rect=((0, -40), (560, 50)),
                     box_extra=[{"type": "KeyBindingsPanel", "prompt": box + "/Prompt"}])


def main_menu():
    M = "Menu"
    W = "Canvas/WheelSlot/PrizeWheel"  # the wheel's panels are found here, then move under the canvas
    def mm(method, arg=None):
        return call(M, "QZ_MainMenu", method, arg)

    store = dim_panel("StorePanel", (640, 560), [
        label("Title", "store.title", "金币商店", "Coin Store", (0.5, 1), (0, -52), (560, 64), font=42, bold=True),
        button("FreeCoinsButton", "UI/button_green", [mm("yesGetCoin")], pos=(0, 120), size=(480, 84),
               key="store.free_coins", zh="看视频 免费领1000金币", en="Watch a video: 1000 free coins", font=26,
               extra=[video_cooldown("Cooldown.StoreVideo", STORE_VIDEO_COOLDOWN,
                                     "Canvas/StorePanel/Box/FreeCoinsButton/Label")]),
        # No channel of this build takes payments: coins are earned, and the store says how.
        label("EarnNote", "store.earn_note", "赢得关卡、转动转盘、打开礼包都能获得金币。",
              "Win levels, spin the wheel and open the gift to earn coins.", pos=(0, -10), size=(560, 110),
              font=26),
        button("CloseButton", "UI/button_red", [mm("CloseStore")], pos=(0, -200), size=(260, 68),
               key="common.close", zh="关闭", en="Close"),
    ])

    def switch_row(name, y, key, zh, en, on_btn, off_btn, state):
        # Two buttons in one place: the one showing is the current state; pressing it switches.
        path = "Canvas/SettingsPanel/Box/" + name
        return obj(name, [rect(CENTRE, (0, y), (560, 72)), {"type": "SwitchView", "state": state,
                                                             "whenOn": path + "/On", "whenOff": path + "/Off"}], [
            label("Name", key, zh, en, (0, 0.5), (130, 0), (260, 60), font=28, align="MiddleLeft", bold=True),
            button("On", "UI/button_green", [on_btn], (1, 0.5), (-120, 0), (230, 64),
                   key=on_label[state][0], zh=on_label[state][1], en=on_label[state][2], font=24),
            button("Off", "UI/button", [off_btn], (1, 0.5), (-120, 0), (230, 64),
                   key=off_label[state][0], zh=off_label[state][1], en=off_label[state][2], font=24),
        ])

    on_label = {"Sound": ("menu.on", "开", "On"), "SteeringControl": ("menu.control_wheel", "方向盘", "Steering wheel")}
    off_label = {"Sound": ("menu.off", "关", "Off"),
                 "SteeringControl": ("menu.control_arrows", "方向键", "Arrow buttons")}

    settings_rows = [
        label("Title", "settings.title", "设置", "Settings", (0.5, 1), (0, -52), (560, 64), font=42, bold=True),
        switch_row("SoundRow", 150, "menu.sound", "音效", "Sound", mm("soundOff"), mm("soundOn"), "Sound"),
        obj("MusicRow", [rect(CENTRE, (0, 66), (560, 72)),
                         {"type": "MusicManager", "music_on": "Canvas/SettingsPanel/Box/MusicRow/On",
                          "music_off": "Canvas/SettingsPanel/Box/MusicRow/Off"}], [
            label("Name", "menu.music", "音乐", "Music", (0, 0.5), (130, 0), (260, 60), font=28,
                  align="MiddleLeft", bold=True),
            button("On", "UI/button_green", [call("Canvas/SettingsPanel/Box/MusicRow", "MusicManager", "setMusic", 0)],
                   (1, 0.5), (-120, 0), (230, 64), key="menu.on", zh="开", en="On", font=24),
            button("Off", "UI/button", [call("Canvas/SettingsPanel/Box/MusicRow", "MusicManager", "setMusic", 1)],
                   (1, 0.5), (-120, 0), (230, 64), key="menu.off", zh="关", en="Off", font=24),
        ]),
        switch_row("ControlRow", -18, "menu.control", "操控", "Controls", mm("selectControl", 2),
                   mm("selectControl", 1), "SteeringControl"),
        obj("LanguageRow", [rect(CENTRE, (0, -102), (560, 72))], [
            label("Name", "menu.language", "语言", "Language", (0, 0.5), (130, 0), (260, 60), font=28,
                  align="MiddleLeft", bold=True),
            button("LanguageButton", "UI/button", [call("Canvas/SettingsPanel/Box/LanguageRow/LanguageButton",
                                                        "LanguageSwitch", "changeLang")],
                   (1, 0.5), (-120, 0), (230, 64), key="menu.language_switch", zh="English", en="中文", font=24,
                   extra=[{"type": "LanguageSwitch"}]),
        ]),
        # The sub-panels' buttons share the bottom row with Close.
        open_sub_panel("VolumeButton", -234, "VolumePanel", "settings.volume", "音量", "Volume"),
        open_sub_panel("GraphicsButton", -78, "GraphicsPanel", "settings.graphics", "画面", "Graphics"),
        open_sub_panel("KeysButton", 78, "KeysPanel", "settings.keys", "按键", "Keys"),
        button("CloseButton", "UI/button_red", [mm("CloseSetting")], pos=(234, -210), size=(140, 68),
               key="common.close", zh="关闭", en="Close"),
    ]
    settings = dim_panel("SettingsPanel", (640, 560), settings_rows)

    exit_q = dim_panel("ExitDialogue", (600, 340), [
        label("Title", "menu.exit_title", "退出游戏？", "Quit the game?", (0.5, 1), (0, -60), (540, 64), font=40,
              bold=True),
        label("Note", "menu.exit_note", "你的金币和关卡都已保存。", "Your coins and levels are saved.",
              pos=(0, 10), size=(540, 60), font=26),
        button("YesButton", "UI/button_red", [mm("Exit")], pos=(-130, -100), size=(220, 68),
               key="menu.exit", zh="退出", en="Quit"),
        button("NoButton", "UI/button", [mm("CloseExit")], pos=(130, -100), size=(220, 68),
               key="menu.exit_stay", zh="继续玩", en="Keep playing"),
    ])

    ui = canvas([
        coin_bar("Canvas/Coins"),
        button("SettingsButton", "UI/button", [mm("ShowSetting")], (1, 1), (-112, -50), (190, 64),
               key="menu.settings", zh="设置", en="Settings", font=26),
        button("StoreButton", "UI/button", [mm("ShowStore")], (1, 1), (-312, -50), (190, 64),
               key="menu.store", zh="商店", en="Store", font=26),
        # Above the display car's roof at every window shape: the tall van's
        # roof reaches 175 units over the centre in a 4:3 window.
        obj("Logo", [rect(CENTRE, (0, 262), (300, 150)), image("UI/logo", preserveAspect=True)]),
        button("PlayButton", "UI/button_green", [mm("PlayBtn")], pos=(0, -60), size=(340, 104),
               key="menu.play", zh="开始游戏", en="Play", font=40, focus_first=True),
        button("FreeCoinsButton", "UI/button", [mm("ShowStore")], (0.5, 0), (0, 100), (300, 72),
               key="menu.get_coins", zh="获取金币", en="Get coins", font=28),
        # Shown on every channel (its ButtonMgr says so); the click asks first.
        button("ExitButton", "UI/button_red", [mm("ShowExit")], (0, 0), (100, 56), (160, 64),
               key="menu.exit", zh="退出", en="Quit", font=26, extra=[{"type": "ButtonMgr", "name": "EXIT"}]),
        obj("WheelSlot", [rect((1, 0), (-110, 110), (180, 180))], [{"prefab": "PrizeWheel"}]),
        channel_buttons(),
        button("AgeButton", "My/Textrues/8", [call("Canvas/AgeButton", "ButtonMgr", "ClickAge")], (1, 1),
               (-50, -124), (64, 64), extra=[{"type": "ButtonMgr", "name": "AgeBt"}]),
        store, settings, volume_panel(), graphics_panel(), keys_panel(), exit_q,
    ])

    # Standing still: the backdrop is then drawn once (see StillBackdrop); car
    # selection is where the cars turn.
    variants = [display_car("Variant_" + c[0], c[1], active=(i == 0), spin=0) for i, c in enumerate(CARS)]
    for v, c in zip(variants, CARS):
        v["position"] = [1.5, 0.12, -2.6]
    objects = [
        bridge(),
        obj("GameDataHandler", [{"type": "GameDataHandler"}]),
        # The reward panels live on past this scene; level selection reads its video answer.
        obj("RewardController", [], prefab="Rewards/RewardController"),
        obj(M, [{"type": "QZ_MainMenu", "NextScene": "LevelSelection",
                 "storePanel": "Canvas/StorePanel", "settingPanel": "Canvas/SettingsPanel",
                 "ExitDialogue": "Canvas/ExitDialogue", "coinsText": "Canvas/Coins/CoinsText",
                 "isLiveMainMenu": True,
                 "LiveMainMenuObjects": ["Variant_" + c[0] for c in CARS]},
                {"type": "BackKey",
                 # Topmost first: the panels opened from Settings lie over it, the
                 # wheel's panels over everything else.
                 "steps": [{"panel": "Canvas/KeysPanel", "button": "Canvas/KeysPanel/Box/CloseButton"},
                           {"panel": "Canvas/GraphicsPanel", "button": "Canvas/GraphicsPanel/Box/CloseButton"},
                           {"panel": "Canvas/VolumePanel", "button": "Canvas/VolumePanel/Box/CloseButton"},
                           {"panel": W + "/RewardPanel", "button": W + "/RewardPanel/Box/CloseBtn"},
                           {"panel": W + "/OfferWall", "button": W + "/OfferWall/Box/CloseBtn"},
                           {"panel": W + "/WheelPanel", "button": W + "/WheelPanel/Wheel/CloseBtn"},
                           {"panel": "Canvas/ExitDialogue", "button": "Canvas/ExitDialogue/Box/NoButton"},
                           {"panel": "Canvas/StorePanel", "button": "Canvas/StorePanel/Box/CloseButton"},
                           {"panel": "Canvas/SettingsPanel", "button": "Canvas/SettingsPanel/Box/CloseButton"}],
                 "fallback": "Canvas/ExitButton",
                 # While a key binding waits for its key, Escape cancels the wait and closes nothing.
                 "blockers": ["Canvas/KeysPanel/Box/Prompt"]}]),
    ] + backdrop(variants, camera_pos=(0, 2.0, 7.2), camera_rot=(-10, 0, 0), pedestal=(1.5, 0.06, -2.6), min_hfov=55,
                 # Clear of the gift and the wheel in the bottom right corner.
                 cones=([-3, 0, 2.5], [2.3, 0, 0.9])) + [ui]
    return {"objects": objects}


def level_selection(levels=12, columns=4):
    L = "LevelSelection"
    def ls(method):
        return call(L, "QZ_LevelSelection", method)

    # A grid, row by row from the top, that fits between the title and the
    # unlock button at every window size.
    buttons = []
    gap, size = 170, 140
    rows = (levels + columns - 1) // columns
    for i in range(levels):
        n = i + 1
        row, col = divmod(i, columns)
        in_row = min(columns, levels - row * columns)
        x = (col - (in_row - 1) / 2) * gap
        y = ((rows - 1) / 2 - row) * (gap - 10)
        buttons.append(obj(str(n), [rect(CENTRE, (x, y), (size, size)), image("UI/button", raycast=True),
                                   {"type": "Button"}], [
            obj("Num", [rect(CENTRE, (0, 10), (size - 20, 90))] + text(None, "", str(n), size=58, bold=True,
                                                                      outline=True)),
            obj("Caption", [rect((0.5, 0), (0, 24), (size - 10, 34))] +
                text("levels.level", "关卡", "Level", size=20, bold=True, outline=True)),
            # Lit for the stars the best win earned; hidden until the level is won.
            obj("Stars", [rect((0.5, 1), (0, -16), (96, 28))], [
                obj(str(k), [rect(CENTRE, ((k - 2) * 32, 0), (28, 28)), image("UI/star")]) for k in (1, 2, 3)
            ], active=False),
            obj("Lock", [rect(CENTRE, (0, 0), (size, size)), image("UI/button", color=[0.12, 0.13, 0.18, 0.8])], [
                obj("Padlock", [rect(CENTRE, (0, 0), (70, 70)), image("UI/lock")]),
            ]),
        ]))
    offer = dim_panel("NoLockNextLevelPanel", (620, 360), [
        label("Title", "levels.unlock_title", "解锁下一关", "Open the next level", (0.5, 1), (0, -60), (560, 64),
              font=38, bold=True),
        label("Note", "levels.unlock_note", "看一段视频即可解锁下一关。", "Watch a short video to open the next level.",
              pos=(0, 10), size=(560, 80), font=26),
        button("YesButton", "UI/button_green", [ls("YesNoLockNextLevelPanel")], pos=(-140, -110), size=(240, 68),
               key="levels.unlock_yes", zh="看视频", en="Watch video",
               extra=[video_cooldown("Cooldown.UnlockLevel", UNLOCK_VIDEO_COOLDOWN,
                                     "Canvas/NoLockNextLevelPanel/Box/YesButton/Label")]),
        button("NoButton", "UI/button", [ls("CloseNoLockNextLevelPanel")], pos=(140, -110), size=(240, 68),
               key="levels.unlock_no", zh="以后再说", en="Not now"),
    ])
    ui = canvas([
        label("Title", "levels.title", "选择关卡", "Choose a level", (0.5, 1), (0, -60), (600, 70), font=44,
              bold=True, outline=True),
        button("BackButton", "UI/button", [ls("BackBtn")], (0, 1), (110, -50), (180, 64),
               key="common.back", zh="返回", en="Back", font=26),
        obj("StarsTotal", [rect((1, 1), (-130, -50), (220, 50))] +
            text("levels.stars_total", "星星 {0}/{1}", "Stars {0}/{1}", size=28, bold=True, outline=True,
                 color=[1, 0.85, 0.3, 1])),
        # At 0.78 the three rows fit between the title and the unlock button in a 1200x450 window.
        obj("LevelsPanel", [rect(CENTRE, (0, 10), (700, 500))], buttons, scale=[0.78, 0.78, 1]),
        button("NoLockNextLevelBtn", "UI/button_green", [ls("ShowNoLockNextLevelPanel")], (0.5, 0), (0, 70),
               (440, 76), key="levels.unlock_button", zh="看视频解锁下一关", en="Open the next level", font=26),
        offer,
        loading_screen(),
    ])
    objects = [
        bridge(),
        obj(L, [{"type": "QZ_LevelSelection", "PreviousScene": "MainMenu", "NextScene": "PlayerSelection",
                 "Locked": True, "PlayableLevels": levels, "LoadingScreen": "Canvas/LoadingScreen",
                 "LevelsPanel": "Canvas/LevelsPanel", "ButtonClick": "LevelSelection",
                 "NoLockNextLevelBtn": "Canvas/NoLockNextLevelBtn",
                 "NoLockNextLevelPanel": "Canvas/NoLockNextLevelPanel", "StarsTotal": "Canvas/StarsTotal"},
                {"type": "AudioSource", "clip": "click", "playOnAwake": False, "spatialBlend": 0},
                {"type": "BackKey",
                 "steps": [{"panel": "Canvas/NoLockNextLevelPanel",
                            "button": "Canvas/NoLockNextLevelPanel/Box/NoButton"}],
                 "blockers": ["Canvas/LoadingScreen"], "fallback": "Canvas/BackButton"}]),
    ] + backdrop([], camera_pos=(0, 3.2, 9), camera_rot=(-14, 0, 0)) + [ui]
    return {"objects": objects}


def player_selection():
    P = "PlayerSelection"
    def ps(method):
        return call(P, "QZ_PlayerSelection", method)

    def stat_row(name, y, key, zh, en):
        return obj(name + "Row", [rect(CENTRE, (0, y), (560, 40))], [
            label("Name", key, zh, en, (0, 0.5), (90, 0), (180, 40), font=24, align="MiddleLeft", bold=True),
            obj("Track", [rect((1, 0.5), (-180, 0), (350, 20)), image("UI/loading_bar_bg")]),
            obj(name + "_Bar", [rect((1, 0.5), (-180, 0), (344, 14)),
                                image("UI/loading_bar_fill", imageType="Filled", fillMethod="Horizontal",
                                      fillAmount=0)]),
        ])

    ui = canvas([
        button("BackButton", "UI/button", [ps("BackBtn")], (0, 1), (110, -50), (180, 64),
               key="common.back", zh="返回", en="Back", font=26),
        coin_bar("Canvas/Coins", anchor=(1, 1), pos=(-150, -50)),
        obj("InfoText", [rect((0.5, 1), (0, -130), (600, 70))] + text(None, "", "", size=44, bold=True,
                                                                       outline=True)
            + [{"type": "LocalizationText", "key": CARS[0][9]}]),
        button("PrevBtn", "UI/arrow_left", [ps("Previous")], (0, 0.5), (80, 40), (110, 110)),
        button("NextBtn", "UI/arrow_right", [ps("Next")], (1, 0.5), (-80, 40), (110, 110)),
        obj("Stats", [rect((0.5, 0), (0, 262), (600, 170)), image("UI/panel")], [
            stat_row("Speed", 50, "cars.speed", "速度", "Speed"),
            stat_row("Handling", 0, "cars.handling", "操控", "Handling"),
            stat_row("Acceleration", -50, "cars.acceleration", "加速", "Acceleration"),
        ]),
        obj("Price", [rect((0.5, 0), (0, 148), (300, 50))] + text(None, "", "0", size=34, bold=True,
                                                                     outline=True, color=[1, 0.85, 0.3, 1])),
        button("BuyButton", "UI/button_green", [ps("AskBuy")], (0.5, 0), (0, 75), (300, 88),
               key="cars.buy", zh="购买", en="Buy", font=30, focus_first=True),
        button("PlayButton", "UI/button_green", [ps("PlayLevel")], (0.5, 0), (0, 75), (300, 88),
               key="cars.play", zh="出发", en="Drive", font=34, focus_first=True),
        # The code writes the question and the message; the buttons are ordinary ones.
        message_panel("BuyQuestion", ("cars.buy_title", "购买车辆", "Buy this car"), "Question",
                      button("YesButton", "UI/button_green", [ps("ConfirmBuy")], pos=(-140, -110), size=(240, 68),
                             key="cars.buy", zh="购买", en="Buy"),
                      button("NoButton", "UI/button", [ps("CloseBuyQuestion")], pos=(140, -110), size=(240, 68),
                             key="common.no", zh="否", en="No")),
        # Coins come from won levels: the green button goes back to the level choice.
        message_panel("NotEnoughPanel", ("cars.not_enough", "金币不足", "Not enough coins"), "Message",
                      button("EarnButton", "UI/button_green", [ps("BackBtn")], pos=(-140, -110), size=(240, 68),
                             key="cars.earn", zh="去赢金币", en="Win coins"),
                      button("CloseButton", "UI/button", [ps("CloseNotEnough")], pos=(140, -110), size=(240, 68),
                             key="common.close", zh="关闭", en="Close")),
        loading_screen("Canvas/LoadingScreen/Bar/Fill", slider=True),
    ])
    cars = [display_car(c[0], c[1], active=(i == 0)) for i, c in enumerate(CARS)]
    players = [{"Name": c[9], "Info": "", "PlayerObject": c[0], "Speed": c[4], "Handling": c[5],
                "Acceleration": c[6], "Locked": c[7], "CoinsRequired": c[8]} for c in CARS]
    for c in CARS:
        LANG_KEYS[c[9]] = (c[2], c[3])
    objects = [
        bridge(),
        obj(P, [{"type": "QZ_PlayerSelection", "PreviousScene": "LevelSelection", "NextScene": "Gameplay",
                 "Selection_UI": {"LoadingScreen": "Canvas/LoadingScreen", "FillBar": "Canvas/LoadingScreen/Bar",
                                  "Speed_Bar": "Canvas/Stats/SpeedRow/Speed_Bar",
                                  "Handling_Bar": "Canvas/Stats/HandlingRow/Handling_Bar",
                                  "Acceleration_Bar": "Canvas/Stats/AccelerationRow/Acceleration_Bar",
                                  "InfoText": "Canvas/InfoText", "Price": "Canvas/Price",
                                  "buyButton": "Canvas/BuyButton", "PlayBtn": "Canvas/PlayButton",
                                  "NextBtn": "Canvas/NextBtn", "PrevBtn": "Canvas/PrevBtn",
                                  "BuyQuestion": "Canvas/BuyQuestion",
                                  "BuyQuestionText": "Canvas/BuyQuestion/Box/Question",
                                  "NotEnoughPanel": "Canvas/NotEnoughPanel",
                                  "NotEnoughText": "Canvas/NotEnoughPanel/Box/Message"},
                 "coinsText": "Canvas/Coins/CoinsText", "Players": players},
                {"type": "BackKey",
                 "steps": [{"panel": "Canvas/BuyQuestion", "button": "Canvas/BuyQuestion/Box/NoButton"},
                           {"panel": "Canvas/NotEnoughPanel", "button": "Canvas/NotEnoughPanel/Box/CloseButton"}],
                 "blockers": ["Canvas/LoadingScreen"], "fallback": "Canvas/BackButton"}]),
    ] + backdrop(cars, camera_pos=(0, 3.6, 7.8), camera_rot=(-24, 0, 0), min_hfov=58) + [ui]
    return {"objects": objects}


def write(folder, name, scene):
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


def missing_lang_lines():
    """The table lines (key=Chinese=English) for menu labels the table lacks yet."""
    table = os.path.join(ROOT, "assets", "Resources", "My", "lang.txt")
    with open(table, encoding="utf-8") as f:
        known = {line.split("=", 1)[0] for line in f.read().split("\n") if line}
    return ["%s=%s=%s" % (k, zh, en) for k, (zh, en) in LANG_KEYS.items() if k not in known]


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--no-l10n"]
    if len(args) != len(sys.argv) - 1:
        LOCALIZED = False
    if len(args) > 1:
        sys.exit("usage: menu_scenes.py [--no-l10n] [output folder]")
    out = args[0] if args else SCENES
    if not os.path.isdir(out):
        sys.exit("menu_scenes.py: no such folder: %s" % out)
    write(out, "MainMenu", main_menu())
    write(out, "LevelSelection", level_selection())
    write(out, "PlayerSelection", player_selection())
    missing = missing_lang_lines()
    if missing:
        sys.stderr.write("keys missing from lang.txt (add them to the menus' block at its end):\n")
        sys.stderr.write("\n".join(missing) + "\n")
