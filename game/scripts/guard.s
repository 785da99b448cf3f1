Guard {
    distance [0.0]
    looked [0.0]
    reload [0.0]

    INIT [() {
        CreateAI(8.0, pawnRef * 2, 24.0, 8.0);
        PlayAnimation(1, 1.0, 1.0, true);
        NewOrder("PATROL");
    }]

    spotted [() {
        if (playerVisible = 1) {
            PlayAnimation(0, 1.0, 1.0, true);
            NewOrder("WATCH");
            return true;
        }
        return false;
    }]

    PATROL [() {
        if (spotted()) {
            return;
        }
        TurnToPoint(-3.0, currentPoint);
        distance = PawnToPoint(currentPoint, 12.0);
        if (distance < 2.0) {
            looked = 0.0;
            PointOrder();
            newPoint = nextPoint;
        }
    }]

    LOOKOUT [() {
        if (spotted()) {
            return;
        }
        if (looked = 0.0) {
            PlayAnimation(0, 1.0, 1.0, true);
        }
        Turn(1.5);
        looked = looked + averageTick;
        if (looked > 2.0) {
            PlayAnimation(1, 1.0, 1.0, true);
            NewOrder("PATROL");
        }
    }]

    WATCH [() {
        distance = facePlayer;
        reload = reload + averageTick;
        if (reload > 2.0) {
            reload = 0.0;
            FireAtPlayer("Head", 1, "dust");
        }
    }]
}
