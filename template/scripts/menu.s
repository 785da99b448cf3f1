Menu {
    title [-1]
    small [-1]
    centreX [320]
    centreY [240]
    MouseX [-1]
    MouseY [-1]
    firstMouseX [-1]
    firstMouseY [-1]
    idle [0.0]
    someoneHere [false]

    INIT [() {
        title = AddFont(48, 0, 700, 1, false, "DejaVu Sans");
        small = AddFont(18, 0, 400, 1, false, "DejaVu Sans");
        centreX = screenWidth / 2;
        centreY = screenHeight / 2;
        GetMouseData();
        firstMouseX = MouseX;
        firstMouseY = MouseY;
        NewOrder("MENU");
    }]

    MENU [() {
        GetMouseData();
        if ((MouseX != firstMouseX) or (MouseY != firstMouseY)) {
            someoneHere = true;
        }
        idle = idle + averageTick;
        DrawText(title, "@GAME_TITLE@", centreX - 200, centreY - 80, 255, 220, 120, 255);
        DrawText(small, "Click to play", centreX - 200, centreY, 255, 255, 255, 255);
        if ((WhichMouseButton() = 0) or ((not someoneHere) and (idle > 4.0))) {
            PlaySound("click");
            LoadWorldFile("level1.orv");
            StartGame();
            NewOrder("GAME");
        }
    }]

    GAME [() {
    }]
}
