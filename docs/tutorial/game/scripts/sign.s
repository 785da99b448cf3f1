Sign {
    font [-1]

    ReadSign [() {
        if (font = -1) {
            font = AddFont(20, 0, 700, 1, false, "DejaVu Sans");
        }
        DrawText(font, "A guard walks the square ahead.", 40, 40, 230, 220, 200, 255);
    }]
}
