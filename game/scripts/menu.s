Menu {
    title [-1]
    small [-1]
    background [-1]
    play [-1]
    playHover [-1]
    quit [-1]
    quitHover [-1]
    playButton [-1]
    quitButton [-1]
    centreX [320]
    centreY [240]
    MouseX [-1]
    MouseY [-1]
    fps [0]
    idle [0.0]
    someoneHere [false]
    firstMouseX [-1]
    firstMouseY [-1]

    INIT [() {
        title = AddFont(48, 0, 700, 1, false, "DejaVu Sans");
        small = AddFont(16, 0, 400, 1, false, "DejaVu Sans Mono");
        background = AddImage("menu_back.png");
        play = AddImage("button_play.png");
        playHover = AddImage("button_play_hover.png");
        quit = AddImage("button_quit.png");
        quitHover = AddImage("button_quit_hover.png");
        centreX = screenWidth / 2;
        centreY = screenHeight / 2;
        GetMouseData();
        firstMouseX = MouseX;
        firstMouseY = MouseY;
        playButton = AddSqrButton(centreX - 128, centreY - 32, 256, 64, 0);
        quitButton = AddSqrButton(centreX - 128, centreY + 58, 256, 64, 0);
        SetTrack("menu_theme.wav");
        PlayTrack();
        PlayVideoTrack("menu_banner.avi");
        NewOrder("MENU");
    }]

    MENU [() {
        GetMouseData();
        hover = GetButton(MouseX, MouseY, 0);
        if ((MouseX != firstMouseX) or (MouseY != firstMouseY)) {
            someoneHere = true;
        }
        idle = idle + averageTick;
        if ((not someoneHere) and (idle > 4.0)) {
            StartLevel();
            return;
        }
        DrawImage(background, screenHeight, screenWidth, centreX, centreY, 0.0, 1.0, false);
        UpdateVideo();
        if (IsVideoAtEnd() = 1) {
            PlayVideoTrack("menu_banner.avi");
        }
        DrawVideoImage(128, 512, centreX, centreY - 136, 0.0, 1.0, false);
        DrawText(title, "ORVAL", centreX - 80, centreY - 160, 255, 220, 120, 255);
        if (hover = playButton) {
            DrawImage(playHover, 64, 256, centreX, centreY, 0.0, 1.0, true);
            if (WhichMouseButton() = 0) {
                PlaySound("click");
                StartLevel();
                return;
            }
        } else {
            DrawImage(play, 64, 256, centreX, centreY, 0.0, 1.0, true);
        }
        if (hover = quitButton) {
            DrawImage(quitHover, 64, 256, centreX, centreY + 90, 0.0, 1.0, true);
            if (WhichMouseButton() = 0) {
                PlaySound("click");
                ShutDown();
            }
        } else {
            DrawImage(quit, 64, 256, centreX, centreY + 90, 0.0, 1.0, true);
        }
    }]

    StartLevel [() {
        StopTrack();
        FreeVideo();
        LoadWorldFile("level1.orv");
        LoopSound(GetSoundNum("wind"));
        StartGame();
        NewOrder("GAME");
    }]

    GAME [() {
        if (averageTick > 0) {
            fps = toInt(1.0 / averageTick);
        }
        DrawText(small, "FPS " # fps, 10, 10, 255, 255, 0, 255);
    }]
}
