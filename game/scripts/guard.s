Guard {
    distance [0.0]
    looked [0.0]
    reload [0.0]
    health [100]
    fallen [0.0]
    fireInterval [2.0]
    fireRange [90.0]
    lieTime [2.5]

    INIT [() {
        CreateAI(8.0, pawnRef * 2, 24.0, 8.0);
        PlayAnimation(1, 1.0, 1.0, true);
        GAME.GuardUp();
        carryHead();
        NewOrder("PATROL");
    }]

    carryHead [() {
        PositionPawnRef(pawnRef - 1, pawnX, pawnY, pawnZ);
        SetPawnRotationRef(pawnRef - 1, 0.0, pawnYaw, 0.0);
    }]

    shot [() {
        bodyHit = Hit;
        if (GAME.TakeHeadShot(pawnRef)) {
            GAME.Trace("guard head " # pawnRef);
            health = 0;
        } else {
            if (not bodyHit) {
                return false;
            }
            GAME.Trace("guard hit " # lastHitBone # " " # pawnRef);
            health = health - 40;
        }
        if (health <= 0) {
            setCollide = false;
            PositionPawnRef(pawnRef - 1, pawnX, pawnY - 1000.0, pawnZ);
            fallen = 0.0;
            PlayAnimation(2, 1.0, 1.0, true);
            GAME.GuardDown();
            NewOrder("DYING");
            return true;
        }
        return false;
    }]

    spotted [() {
        if ((playerVisible = 1) or Alert) {
            PlayAnimation(0, 1.0, 1.0, true);
            Play3DSound(GetSoundNum("guard_alert"), 300.0);
            GAME.Trace("guard alert " # pawnRef # " x " # pawnX # " z " # pawnZ);
            reload = 0.0;
            NewOrder("WATCH");
            return true;
        }
        return false;
    }]

    PATROL [() {
        carryHead();
        if (shot()) {
            return;
        }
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
        carryHead();
        if (shot()) {
            return;
        }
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
        carryHead();
        if (shot()) {
            return;
        }
        distance = facePlayer;
        reload = reload + averageTick;
        if ((reload > fireInterval) and (GetSquaredDist() < fireRange * fireRange)) {
            reload = 0.0;
            FireAtPlayer("Head", 1, "dust");
            GAME.Trace("guard fires");
            Play3DSound(GetSoundNum("guard_shot"), 400.0);
        }
    }]

    DYING [() {
        fallen = fallen + averageTick;
        if (fallen > lieTime) {
            GAME.Trace("guard gone " # pawnRef);
            Visible = false;
            Deactivate();
        }
    }]
}
