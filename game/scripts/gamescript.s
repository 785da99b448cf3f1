Game {
    walkSpeed [40.0]
    turnSpeed [1.5]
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
        if (TurnLeftKeyDown()) {
            SetPlayerRotation(0, (playerYaw - turnSpeed * averageTick) * 57.29578, 0);
        }
        if (TurnRightKeyDown()) {
            SetPlayerRotation(0, (playerYaw + turnSpeed * averageTick) * 57.29578, 0);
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
