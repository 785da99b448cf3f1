Guard {
    distance [0.0]

    INIT [() {
        CreateAI(24.0, -1, 96.0, 48.0);
        PlayAnimation(0, 1.0, 1.0, true);
        NewOrder("WATCH");
    }]

    WATCH [() {
        if ((playerVisible = 1) or PlayerHeard()) {
            distance = facePlayer;
        }
    }]
}
