Wall {
    font [-1]
    shown [0.0]

    NearWall [() {
        if (shown > 1.0) {
            return;
        }
        if (font = -1) {
            font = AddFont(20, 0, 700, 1, false, "DejaVu Sans");
        }
        shown = shown + averageTick;
        DrawText(font, "The old wall is cold to the touch.", 40, 40, 230, 220, 200, 255);
    }]
}
