Menu {
    title [-1]
    small [-1]
    background [-1]
    play [-1]
    playHover [-1]
    controls [-1]
    controlsHover [-1]
    quit [-1]
    quitHover [-1]
    resume [-1]
    resumeHover [-1]
    toMenu [-1]
    toMenuHover [-1]
    back [-1]
    backHover [-1]
    playButton [-1]
    controlsButton [-1]
    quitButton [-1]
    resumeButton [-1]
    menuButton [-1]
    pauseQuitButton [-1]
    backButton [-1]
    centreX [320]
    centreY [240]
    fps [0]
    idle [0.0]
    autoStart [true]
    someoneHere [false]
    firstMouseX [-1]
    firstMouseY [-1]
    mouseReleased [false]
    escapeReleased [false]

    INIT [() {
        title = AddFont(48, 0, 700, 1, false, "DejaVu Sans");
        small = AddFont(16, 0, 400, 1, false, "DejaVu Sans Mono");
        background = AddImage("menu_back.png");
        play = AddImage("button_play.png");
        playHover = AddImage("button_play_hover.png");
        controls = AddImage("button_controls.png");
        controlsHover = AddImage("button_controls_hover.png");
        quit = AddImage("button_quit.png");
        quitHover = AddImage("button_quit_hover.png");
        resume = AddImage("button_resume.png");
        resumeHover = AddImage("button_resume_hover.png");
        toMenu = AddImage("button_menu.png");
        toMenuHover = AddImage("button_menu_hover.png");
        back = AddImage("button_back.png");
        backHover = AddImage("button_back_hover.png");
        centreX = screenWidth / 2;
        centreY = screenHeight / 2;
        GetMouseData();
        firstMouseX = MouseX;
        firstMouseY = MouseY;
        playButton = AddSqrButton(centreX - 128, centreY - 32, 256, 64, 0);
        controlsButton = AddSqrButton(centreX - 128, centreY + 58, 256, 64, 0);
        quitButton = AddSqrButton(centreX - 128, centreY + 148, 256, 64, 0);
        resumeButton = AddSqrButton(centreX - 128, centreY - 82, 256, 64, 1);
        menuButton = AddSqrButton(centreX - 128, centreY + 8, 256, 64, 1);
        pauseQuitButton = AddSqrButton(centreX - 128, centreY + 98, 256, 64, 1);
        backButton = AddSqrButton(centreX - 128, centreY + 148, 256, 64, 2);
        ShowMain();
    }]

    ShowMain [() {
        StopSound("wind");
        SetTrack("menu_theme.wav");
        PlayTrack();
        PlayVideoTrack("menu_banner.avi");
        mouseReleased = false;
        NewOrder("MENU");
    }]

    Pause [() {
        mouseReleased = false;
        escapeReleased = false;
        NewOrder("PAUSE");
    }]

    clicked [() {
        down = WhichMouseButton() = 0;
        pressed = down and mouseReleased;
        mouseReleased = not down;
        return pressed;
    }]

    escapePressed [() {
        FillDIKeyBuffer();
        down = ESCAPEKeyDown();
        pressed = down and escapeReleased;
        escapeReleased = not down;
        return pressed;
    }]

    button [(image, hoverImage, y, hovered) {
        if (hovered) {
            DrawImage(hoverImage, 64, 256, centreX, y, 0.0, 1.0, true);
        } else {
            DrawImage(image, 64, 256, centreX, y, 0.0, 1.0, true);
        }
    }]

    MENU [() {
        GetMouseData();
        hover = GetButton(MouseX, MouseY, 0);
        click = clicked();
        if ((MouseX != firstMouseX) or (MouseY != firstMouseY)) {
            someoneHere = true;
        }
        idle = idle + averageTick;
        if (autoStart and (not someoneHere) and (idle > 4.0)) {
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
        button(play, playHover, centreY, hover = playButton);
        button(controls, controlsHover, centreY + 90, hover = controlsButton);
        button(quit, quitHover, centreY + 180, hover = quitButton);
        if (not click) {
            return;
        }
        if (hover = playButton) {
            PlaySound("click");
            StartLevel();
        }
        if (hover = controlsButton) {
            PlaySound("click");
            NewOrder("CONTROLS");
        }
        if (hover = quitButton) {
            PlaySound("click");
            ShutDown();
        }
    }]

    StartLevel [() {
        autoStart = false;
        StopTrack();
        FreeVideo();
        GAME.NewGame();
        NewOrder("INGAME");
    }]

    CONTROLS [() {
        GetMouseData();
        hover = GetButton(MouseX, MouseY, 2);
        DrawImage(background, screenHeight, screenWidth, centreX, centreY, 0.0, 1.0, false);
        DrawText(title, "CONTROLS  ", centreX - 130, 30, 255, 220, 120, 255);
        left = centreX - 250;
        top = 110;
        DrawText(small, "W / S          walk forward / back", left, top, 230, 235, 245, 255);
        DrawText(small, "A / D          strafe left / right", left, top + 24, 230, 235, 245, 255);
        DrawText(small, "Mouse          look around", left, top + 48, 230, 235, 245, 255);
        DrawText(small, "Left / Right   turn", left, top + 72, 230, 235, 245, 255);
        DrawText(small, "Left button    fire (Space too)", left, top + 96, 230, 235, 245, 255);
        DrawText(small, "F              reload", left, top + 120, 230, 235, 245, 255);
        DrawText(small, "R / T          jump / crouch", left, top + 144, 230, 235, 245, 255);
        DrawText(small, "Escape         pause menu", left, top + 168, 230, 235, 245, 255);
        DrawText(small, "Keys are set in data/keyboard.ini", left, top + 204, 170, 180, 200, 255);
        button(back, backHover, centreY + 180, hover = backButton);
        if ((clicked() and (hover = backButton)) or escapePressed()) {
            PlaySound("click");
            NewOrder("MENU");
        }
    }]

    PAUSE [() {
        GetMouseData();
        hover = GetButton(MouseX, MouseY, 1);
        click = clicked();
        DrawImage(background, screenHeight, screenWidth, centreX, centreY, 0.0, 1.0, false);
        DrawText(title, "PAUSED  ", centreX - 95, centreY - 190, 255, 220, 120, 255);
        button(resume, resumeHover, centreY - 50, hover = resumeButton);
        button(toMenu, toMenuHover, centreY + 40, hover = menuButton);
        button(quit, quitHover, centreY + 130, hover = pauseQuitButton);
        if (escapePressed() or (click and (hover = resumeButton))) {
            PlaySound("click");
            NewOrder("INGAME");
            GAME.Resume();
            return;
        }
        if (click and (hover = menuButton)) {
            PlaySound("click");
            GAME.Trace("menu");
            GAME.NewOrder("IDLE");
            ShowMain();
            return;
        }
        if (click and (hover = pauseQuitButton)) {
            PlaySound("click");
            ShutDown();
        }
    }]

    INGAME [() {
        if (averageTick > 0) {
            fps = toInt(1.0 / averageTick);
        }
        DrawText(small, "FPS " # fps, 10, 10, 255, 255, 0, 255);
    }]
}
