Menu {
    title [-1]
    playButton [-1]
    quitButton [-1]
    centreX [320]
    centreY [240]
    MouseX [-1]
    MouseY [-1]
    idle [0.0]

    INIT [() {
        title = AddFont(40, 0, 700, 1, false, "DejaVu Sans");
        centreX = screenWidth / 2;
        centreY = screenHeight / 2;
        playButton = AddSqrButton(centreX - 100, centreY - 20, 200, 40, 0);
        quitButton = AddSqrButton(centreX - 100, centreY + 40, 200, 40, 0);
        NewOrder("MENU");
    }]

    MENU [() {
        DrawText(title, "Patrol", centreX - 70, centreY - 120, 255, 220, 120, 255);
        DrawText(title, "Play", centreX - 40, centreY - 20, 200, 220, 255, 255);
        DrawText(title, "Quit", centreX - 40, centreY + 40, 200, 220, 255, 255);
        GetMouseData();
        if (WhichMouseButton() = 0) {
            pressed = GetButton(MouseX, MouseY, 0);
            if (pressed = playButton) {
                PlaySound("click");
                StartLevel();
                return;
            }
            if (pressed = quitButton) {
                ShutDown();
            }
        }
        idle = idle + averageTick;
        if (idle > 3.0) {
            StartLevel();
        }
    }]

    StartLevel [() {
        LoadWorldFile("level.orv");
        StartGame();
        NewOrder("GAME");
    }]

    GAME [() {
        if (engineMode = 0) {
            idle = 0.0;
            NewOrder("MENU");
        }
    }]
}
