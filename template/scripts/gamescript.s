Game {
    walkSpeed [40.0]
    mouseTaken [false]

    INIT [() {
        NewOrder("PLAY");
    }]

    PLAY [() {
        FillDIKeyBuffer();
        if (ESCAPEKeyDown()) {
            ShutDown();
        }
        if (not mouseTaken) {
            ShowMouse(false);
            mouseTaken = true;
        }
        GetMouseData();
        PlayerMouseView();
        if (WhichMouseButton() = 0) {
            FireBullet(0);
        }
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
        if (JUMPKeyDown()) {
            Jump = true;
        }
        setCrouch = CROUCHKeyDown();
    }]
}
