Guard {
    distance [0.0]
    looked [0.0]

    INIT [() {
        CreateAI(8.0, 0, 24.0, 8.0);
        PlayAnimation(1, 1.0, 1.0, true);
        NewOrder("PATROL");
    }]

    PATROL [() {
        TurnToPoint(-3.0, currentPoint);
        distance = PawnToPoint(currentPoint, 12.0);
        if (distance < 2.0) {
            PointOrder();
            newPoint = nextPoint;
        }
    }]

    LOOKOUT [() {
        if (looked = 0.0) {
            PlayAnimation(0, 1.0, 1.0, true);
        }
        Turn(1.5);
        looked = looked + averageTick;
        if (looked > 2.0) {
            looked = 0.0;
            PlayAnimation(1, 1.0, 1.0, true);
            NewOrder("PATROL");
        }
    }]
}
