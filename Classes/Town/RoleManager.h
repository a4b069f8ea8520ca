#pragma once

class Animal;
class GameLayer;
class RoleData;

/// Makes walking units of the right kind. The caller places them and enters them in the layer's tables.
class RoleManager {
public:
    /// Null when the tables have no such role at that level.
    static Animal* createRole(GameLayer* layer, unsigned id, int roleId, int level);
    /// The same for a survivor, with its name and what its equipment adds.
    static Animal* createRoleWithData(GameLayer* layer, const RoleData* role);
};
