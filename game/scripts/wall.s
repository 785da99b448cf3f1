Wall {
    NearWall [() {
        DrawText(GAME.hudFont, "The old wall is cold to the touch.", 40, 60, 230, 220, 200, 255);
    }]

    Gate [() {
        GAME.ReachGate();
    }]
}
