MODULE m
  ! Brushtable CFG: Alias=[g] ChannelMax0=[1E-005] Comment0=[a b] 
  PERS brushdata t_A1{2}:=[[1,2.5,3,4,5],[-1,0,0.001,1E+10,7]];
ENDMODULE
