Game {
    INIT [() {
        NewOrder("PLAY");
    }]

    PLAY [() {
    }]
}
