#!/usr/bin/env python3
"""Writes the first three scenes: "Consent" (the consent step and the long-lived services),
"Loading" (the loading screen, whose start loads the next scene) and "Level_Selection" (the
menu), and content/build.json with the build order. Run it through scripts/make-content; the
output is committed.
"""
import json

from scenekit import (button, call, camera, canvas, comp, content_dir, event, event_system, full_screen, image, label,
                      level_table, obj, ref, sprite, ui, v3, write_scene)

SCENES = content_dir("scenes")
TABLE = level_table()
BUILD = ["Consent", "Loading", "Level_Selection"] + [level["scene"] for level in TABLE["levels"]]


def popup_panel(name, title, message, buttons, active=False, height=330):
    """A centred panel that pops in with a scale tween (a toolkit panel animation); its title
    sits 55 units under its top edge."""
    top = height / 2
    return ui(name, size=(440, height), active=active, comps=[image("panel"), comp("DoScale", ShowDuration=0.3,
                                                                                     HideDuration=0.2,
                                                                                     isTimeIndependent=True)],
              children=[label("Title", title, (0, top - 55), (400, 60), 34, "#1d3557"),
                        label("Message", message, (0, top - 135), (400, 90), 24, "#1d3557"), *buttons])


# Where the logo card stands on the start screens: above the consent form the consent step
# draws over the middle of the screen, and in the same place on the loading screen after it.
LOGO_Y = 320


def consent_scene():
    services = obj("Services", children=[
        obj("AdsManager", comps=[comp("AdsManager", adSDK="AdMob|AppLovin|UnityAds", adSettings="AdSettings",
                                      SetFrames=True, Frames=60, NeverSleepMode=True, ShowLoadingPanel=True,
                                      LoadingPanel=ref("Services/AdsManager/AdCanvas/LoadingPanel"))],
            children=[canvas("AdCanvas", order=900, children=[
                full_screen("LoadingPanel", active=False, comps=[image(color="#000000b0"), comp("DoFade", ShowDuration=0.2,
                                                                                                 HideDuration=0.2,
                                                                                                 isTimeIndependent=True)],
                            children=[label("Text", "Loading ad…", (0, 0), (400, 80), 34)])])]),
        obj("FirebaseManager", comps=[comp("FirebaseManager", SelectedFirebaseSDK="Analytics|RemoteConfig")]),
        obj("AudioPlayer", comps=[comp("AudioPlayer", playMusicAtStart=True, initialDelay=0.5,
                                       musicSettings={"enabled": True, "volume": 0.6, "clips": [
                                           {"displayName": "Garage tune", "audioType": "MainMenu",
                                            "clip": "sounds/background_tune.wav", "loop": True}]},
                                       sfxSettings={"enabled": True, "volume": 1.0, "clips": [
                                           {"displayName": "Click", "audioType": "Button", "clip": "sounds/click.wav"},
                                           {"displayName": "Level complete", "audioType": "LevelComplete",
                                            "clip": "sounds/level_complete.wav"}]})]),
        obj("InternetConnectivity", comps=[comp("InternetConnectivity",
                                                Popup=ref("Services/InternetConnectivity/NoInternetCanvas/NoInternetPopup"))],
            children=[canvas("NoInternetCanvas", order=950, children=[
                popup_panel("NoInternetPopup", "No connection", "Connect to the internet\nto keep playing.", [])])]),
        obj("BgSoundController", comps=[comp("BgSoundController")]),
    ])
    consent = obj("ConsentConfiguration", comps=[comp("GoogleConsentConfiguration")])
    screen = canvas("Canvas", [
        full_screen("Background", comps=[image("loading_back", raycast=False)]),
        ui("Logo", (0, LOGO_Y), size=(480, 160), comps=[image("logo", raycast=False)],
           children=[label("Title", "Glossmend", (0, 0), (440, 110), 64)]),
        label("Status", "Checking privacy settings…", (0, -300), (500, 60), 28),
    ])
    return [camera("#1d3557"), event_system(), consent, services, screen]


def loading_scene():
    dots = [ui(f"Dot{i + 1}", (-40 + 40 * i, -300), size=(24, 24), comps=[image("spark", raycast=False)]) for i in range(3)]
    screen = obj("LoadingScreen", comps=[comp("Morvane.LoadingManager.LoadingScript",
                                              Canvas=ref("LoadingScreen/Canvas", "CanvasGroup"), FillBarType="FillImage",
                                              FillBar=ref("LoadingScreen/Canvas/BarBack/Bar", "Image"), Duration=1.0,
                                              FadeDuration=0.5,
                                              DotList=[ref(f"LoadingScreen/Canvas/Dot{i + 1}") for i in range(3)])],
                 children=[canvas("Canvas", order=800, group=0.0, children=[
                     full_screen("Background", comps=[image("loading_back")]),
                     ui("Logo", (0, LOGO_Y), size=(480, 160), comps=[image("logo", raycast=False)],
                        children=[label("Title", "Glossmend", (0, 0), (440, 110), 64)]),
                     ui("BarBack", (0, -220), size=(400, 40), comps=[image("bar_back", raycast=False)],
                        children=[ui("Bar", (0, 0), size=(400, 40), comps=[
                            image("bar_fill", raycast=False, type="Filled", fillMethod="Horizontal", fillOrigin=0,
                                  fillAmount=0)])]),
                     label("LoadingText", "Loading", (0, -260), (300, 40), 26),
                     *dots])])
    return [camera("#1d3557"), event_system(), screen]


def remove_ads_button():
    """The ad-removal purchase: the store's ready-made button with the purchase hook beside it.
    Its object's name marks it as a remove-ads button, hidden once ads are removed."""
    b = button("removeads", (0, 90), "button_orange", "No ads", (200, 84), anchor=(0.5, 0), font=28)
    b["components"] += [comp("CodelessIAPButton", productId="com.glossmend.removeads", buttonType="Purchase"),
                        comp("IAPManager", LoadingPanel=ref("Canvas/PurchaseLoading"))]
    return b


def level_selection_scene():
    cars = [obj(f"Car{i}", (0, 0.6, 0), active=False, comps=[sprite(f"car{i}", 2)]) for i in range(TABLE["cars"])]
    world = [
        obj("Garage", (0, 0, 1), comps=[sprite("garage_back", -10)], scale=(1.05, 1.05, 1)),
        obj("Cars", children=cars, comps=[comp("Level_Selection", Cars=[ref(f"Cars/Car{i}") for i in range(TABLE["cars"])])]),
    ]
    main_menu = full_screen("MainMenuPanel", comps=[comp("DoFadeCanvas", ShowDuration=0.3, HideDuration=0.2),
                                                    comp("CanvasGroup")], children=[
        ui("Logo", (0, -110), anchor=(0.5, 1), size=(440, 146), comps=[image("logo", raycast=False)],
           children=[label("Title", "Glossmend", (0, 0), (400, 100), 58)]),
        label("Hint", "Wash, fix and shine every car!", (0, -220), (500, 50), 26, anchor=(0.5, 1)),
        button("PlayButton", (0, 230), "button_green", "PLAY", (280, 100), anchor=(0.5, 0), font=40),
        button("SettingsButton", (-170, 90), "round_button", None, (96, 96), icon="icon_settings", anchor=(0.5, 0)),
        remove_ads_button(),
        button("QuitButton", (170, 90), "round_button", None, (96, 96), icon="icon_quit", anchor=(0.5, 0)),
    ])

    def switch(name, y, icon, caption):
        return ui(name, (0, y), size=(360, 90), children=[
            label("Caption", caption, (-80, 0), (200, 60), 30, "#1d3557"),
            button("On", (110, 0), "round_button", None, (84, 84), icon=icon),
            button("Off", (110, 0), "round_button", None, (84, 84), icon=icon, active=False,
                   on_click=None)] + [])

    # Three switch rows under the title, the close button in the top right corner, all inside.
    settings = popup_panel("SettingsPanel", "Settings", "", [
        switch("Music", 60, "icon_music", "Music"),
        switch("Sound", -40, "icon_sound", "Sound"),
        switch("Vibration", -140, "icon_vibration", "Vibration"),
        button("CloseButton", (160, 160), "button_red", None, (70, 70), icon="icon_close"),
    ], height=440)
    for s in settings["children"]:
        if s["name"] in ("Music", "Sound", "Vibration"):
            off = s["children"][2]
            off["children"].append(ui("Slash", (0, 0), size=(64, 64), comps=[image("icon_off", raycast=False)]))
    settings["components"].append(comp("SettingScript", addListeners={"AddButtons": [
        {"button": ref("Canvas/SettingsPanel/CloseButton"), "OnBtnClick": "ShowPanel", "Panel": "MainMenu"}]},
        **{f"{n}Setting": {"OnBtn": ref(f"Canvas/SettingsPanel/{n}/On"), "OffBtn": ref(f"Canvas/SettingsPanel/{n}/Off")}
           for n in ("Music", "Sound", "Vibration")}))
    quit_panel = popup_panel("QuitPanel", "Leave the garage?", "Your progress is saved.", [
        button("YesButton", (-110, -110), "button_red", "Quit", (190, 80)),
        button("NoButton", (110, -110), "button_green", "Stay", (190, 80)),
    ])
    # Its buttons are wired when it is first shown: the start routine wires the main menu only.
    quit_panel["components"].append(comp("AssignPanelSetting", panelType="QuitPanel"))
    ui_manager = obj("UIManager", comps=[comp(
        "UIManager", AddPanels="MainMenu",
        PanelsList=[{"panelType": "MainMenu", "Panel": ref("Canvas/MainMenuPanel")},
                    {"panelType": "MMSetting", "Panel": ref("Canvas/SettingsPanel")},
                    {"panelType": "QuitPanel", "Panel": ref("Canvas/QuitPanel")}],
        mainMenu={"Buttons": {"AddButtons": [
            {"button": ref("Canvas/MainMenuPanel/PlayButton"), "OnBtnClick": "AddClickEvent",
             "OnClickEvent": event(call("Cars", "Loadlevels", component="Level_Selection"))},
            {"button": ref("Canvas/MainMenuPanel/SettingsButton"), "OnBtnClick": "ShowPanel", "Panel": "MMSetting"},
            {"button": ref("Canvas/MainMenuPanel/QuitButton"), "OnBtnClick": "ShowPanel", "Panel": "QuitPanel"}]}},
        quit={"Buttons": {"AddButtons": [
            {"button": ref("Canvas/QuitPanel/YesButton"), "OnBtnClick": "ExitGame"},
            {"button": ref("Canvas/QuitPanel/NoButton"), "OnBtnClick": "ShowPanel", "Panel": "MainMenu"}]}})])
    purchase_loading = full_screen("PurchaseLoading", active=False, comps=[
        image(color="#000000a0"), comp("DoFade", ShowDuration=0.2, HideDuration=0.2, isTimeIndependent=True)],
        children=[label("Text", "Contacting the store…", (0, 0), (460, 80), 32)])
    ui_canvas = canvas("Canvas", [main_menu, settings, quit_panel, purchase_loading])
    return [camera("#5d8fc0"), event_system(), *world, ui_manager, ui_canvas]


def main():
    write_scene(f"{SCENES}/Consent.json", consent_scene())
    write_scene(f"{SCENES}/Loading.json", loading_scene())
    write_scene(f"{SCENES}/Level_Selection.json", level_selection_scene())
    with open(content_dir("build.json"), "w") as f:
        json.dump({"scenes": [f"scenes/{n}.json" for n in BUILD]}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
