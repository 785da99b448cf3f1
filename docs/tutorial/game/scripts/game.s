Game {
    walkSpeed [40.0]

    INIT [() {
        NewOrder("PLAY");
    }]

    PLAY [() {
        FillDIKeyBuffer();
        if (ESCAPEKeyDown()) {
            gotoMenu = true;
            return;
        }
        GetMouseData();
        PlayerMouseView();
        if (MStraightKeyDown()) {
            PlayerWalk(walkSpeed);
        }
        if (MBackKeyDown()) {
            PlayerWalk(-walkSpeed);
        }
        if (MLeftKeyDown()) {
            PlayerStrafe(-walkSpeed);
        }
        if (MRightKeyDown()) {
            PlayerStrafe(walkSpeed);
        }
    }]
}
