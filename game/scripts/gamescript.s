Game {
    walkSpeed [40.0]
    turnSpeed [1.5]
    mouseTaken [false]
    wallSmoke [-1]
    pondLevel [3.3]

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
        if (wallSmoke = -1) {
            wallSmoke = ParticleEffect("smoke", 878.0, TerrainHeight(878.0, 388.0) + 6.0, 388.0);
        }
        WaterHeight(pondLevel);
        GetMouseData();
        PlayerMouseView();
        if (WhichMouseButton() = 0) {
            FireBullet(0);
        }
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
