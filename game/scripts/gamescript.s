Game {
    INIT [() {
        NewOrder("PLAY");
    }]

    PLAY [() {
        FillDIKeyBuffer();
        if (ESCAPEKeyDown()) {
            ShutDown();
        }
    }]
}
