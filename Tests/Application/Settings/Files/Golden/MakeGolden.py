#!/usr/bin/env python3
"""Writes the golden settings files that the settings writer must reproduce
byte for byte: the defaults of "Game.set", "Login.set" and "Player.set" in the
documented form (UTF-16LE, mark FF FE, LF line ends, one blank between key and
value, an empty line after each section). Run from this folder."""

GAME = [
    ("[USER INTERFACE]", [("UserInterfaceIsEnabled", "1")]),
    ("[TEAM FORMATIONS]", [("HomeTeamFormationType", "0"), ("AwayTeamFormationType", "0")]),
    ("[AUTO PATCHER OPTIONS]", [("AutoPatcherHostName", "")]),
    ("[NETWORK OPTIONS]", [
        ("MasterServerHostName", "localhost"), ("MasterServerPort", "0"),
        ("ChatServerHostName", "localhost"), ("ChatServerPort", "0"),
        ("STUNServerHostName", "localhost"), ("STUNServerPort", "0"),
        ("NetworkGamePort", "55000"),
        ("SessionServerHostName", "localhost"), ("SessionServerTCPPort", "0"), ("SessionServerUDPPort", "0"),
        ("GameServerHostName", "localhost"), ("GameServerPort", "0")]),
    ("[REPLAY INTEGRITY]", [("ReplayIntegrityIsEnabled", "0"), ("ReplayIntegrityMaxSnapShotInsts", "30000")]),
    ("[TEST PITCH]", [("TestPitchIsEnabled", "0"), ("TestPitchScaleFactor", "0.000000")]),
    ("[DEBUG OPTIONS]", [("DebugIsEnabled", "1")]),
    ("[DEBUG DISPLAY OPTIONS]", [(k, "0") for k in [
        "DisplayControls", "DisplayTestbedGameInfo", "DisplayGameInfo", "DisplayTestbedPlayerInfo",
        "DisplayPlayerInfo", "DisplayOfficialInfo", "DisplayBallInfo", "DisplayPitchInfo",
        "DisplayTestbedDebugLines", "DisplayDebugLines", "DisplayMessageInfo"]]),
    ("[DEVELOPMENT DEBUG OPTIONS]", [("AllowDiffRndSeed", "1"), ("BallPlayerCollisionsAreEnabled", "1")]),
    ("[DEBUG KEYBOARD CONTROLS]", [("PauseAction", "197"), ("SelectOverheadCameraScanCode", "86"),
                                   ("SelectFreeCameraScanCode", "44")]),
]

LOGIN = [
    ("[LOGIN]", [("UserName", '""'), ("Password", '""'), ("RememberPassword", "1")]),
]

ACTIONS = ["MoveForward", "MoveBackward", "StrafeLeft", "StrafeRight", "Action1", "Action2", "Action3",
           "MoveTo", "Sprint", "RequestPass", "ChatText", "TeamChatText"]
SCAN_CODES = [17, 31, 30, 32, 255, 255, 255, 16, 57, 18, 20, 21]
MOUSE_BUTTONS = [255, 255, 255, 255, 0, 1, 2, 255, 255, 255, 255, 255]

PLAYER = [
    ("[USER INTERFACE]", [
        ("IsNewPlayer", "1"), ("IsPlayerAvatarSet", "0"), ("ShowOverlayFadeEffect", "1"),
        ("ShowHoveredSelectors", "1"), ("ShowMouseBall", "1"), ("ShowToolTips", "1"),
        ("CanShowNATTestDialog", "1"), ("CanShowCreateGameNATDialog", "1"),
        ("CanShowGameReplayVersionDialog", "1"), ("CanShowPlayerRankingsDialog", "1"),
        ("CanShowTeamRankingsDialog", "1")]),
    ("[AUDIO OPTIONS]", [("UIVolumeType", "4"), ("InGameVolumeType", "4"), ("CrowdVolumeType", "1"),
                         ("MusicVolumeType", "0"), ("AudioQuality", "1")]),
    ("[KEYBOARD CONTROLS]", [(a + "ScanCode", str(c)) for a, c in zip(ACTIONS, SCAN_CODES)]),
    ("[MOUSE CONTROLS]", [("HorizMouseSensitivity", "50"), ("VertMouseSensitivity", "50"),
                          ("IsMouseWheelCameraZoomEnabled", "0")] +
                         [(a + "MouseButton", str(b)) for a, b in zip(ACTIONS, MOUSE_BUTTONS)]),
    ("[CHAT TEXT SETUP]", [line for i in range(12) for line in (
        ("QuickChatPhraseText%02d" % i, '"<None>"'), ("IsQuickChatTeamChatOnly%02d" % i, "0"))]),
    ("[GAME OPTIONS]", [("PlayerNamesIsEnabled", "1"), ("CanShowSpectatorChat", "1"),
                        ("HintSystemIsActive", "1"), ("BallTrailIsEnabled", "1"),
                        ("GameAreShadowsEnabled", "1"), ("ScannerOverlayMode", "2"),
                        ("GameReplayFileSaveMode", "1"), ("GameReplayOnlySaveCompleteGames", "1")]),
    ("[SHOULDER CAMERA SETTINGS]", [("ShoulderCameraOnBallViewDistance", "630.000000"),
                                    ("ShoulderCameraOnBallViewHeight", "400.000000"),
                                    ("ShoulderCameraOffBallViewDistance", "1100.000000"),
                                    ("ShoulderCameraOffBallViewHeight", "525.000000")]),
]


def write(name, sections):
    text = ""
    for section, keys in sections:
        text += section + "\n"
        for key, value in keys:
            text += key + " " + value + "\n"
        text += "\n"
    with open(name, "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))


write("Game.set", GAME)
write("Login.set", LOGIN)
write("Player.set", PLAYER)
