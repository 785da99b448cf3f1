GuardHead {
    INIT [() {
        Visible = false;
        Flying = true;
        NewOrder("WATCH");
    }]

    WATCH [() {
        if (Hit) {
            GAME.HeadShot(pawnRef + 1);
        }
    }]
}
